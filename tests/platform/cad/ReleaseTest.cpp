/*
 * Checks how MemoryHost's strict release profile gates members by version string. Hosts below 15
 * refuse members offered from 15 on with NotSupported, while hosts from 15 on refuse the
 * InsertBlock form with one scale fewer. releaseNumber reads the leading number of a version. The
 * document count passed to create decides whether a host may start with no drawing, and a lenient
 * profile lifts the gating. Document activation, captions and file failures are checked last.
 */
#include "CadFixture.h"

using namespace cad;

namespace {

// version goes to create, number is what releaseNumber must read from it, and from15 says which
// side of the gate the host is on.
struct Release {
    const char* version;
    double number;
    bool from15;
};

class ReleaseTable : public ::testing::TestWithParam<Release> {};

TEST_P(ReleaseTable, MembersFollowTheReleaseInTheStrictProfile) {
    const auto& r = GetParam();
    auto host = memory::MemoryHost::create(r.version);
    auto doc = host->ActiveDocument();
    EXPECT_EQ(host->Version(), r.version);
    EXPECT_DOUBLE_EQ(releaseNumber(host->Version()), r.number);
    EXPECT_EQ(doc->GetVariable("acadver").toText(), r.version);
    auto line = doc->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(line->EntityName(), "AcDbLine");
    doc->Blocks()->Add({0, 0, 0}, "PM_CHECK");
    doc->ActiveViewport()->ZoomWindow({0, 0, 0}, {10, 10, 0});  // every release
    if (r.from15) {
        EXPECT_EQ(line->ObjectName(), "AcDbLine");
        EXPECT_NO_THROW(doc->SendCommand("(AcadQtb_TW)\r"));
        EXPECT_NO_THROW(host->ZoomWindow({0, 0, 0}, {1, 1, 0}));
        EXPECT_NO_THROW(doc->ModelSpace()->InsertBlock({0, 0, 0}, "PM_CHECK", 1, 1, 1, 0));
        // The shorter InsertBlock form, with one scale argument fewer, is refused from 15 on, the
        // reverse of the branch below.
        EXPECT_CAD_ERROR(doc->ModelSpace()->InsertBlock({0, 0, 0}, "PM_CHECK", 1, 1, 0), ErrorKind::NotSupported);
    } else {
        EXPECT_CAD_ERROR(line->ObjectName(), ErrorKind::NotSupported);
        EXPECT_CAD_ERROR(doc->SendCommand("(AcadQtb_TW)\r"), ErrorKind::NotSupported);
        EXPECT_CAD_ERROR(host->ZoomWindow({0, 0, 0}, {1, 1, 0}), ErrorKind::NotSupported);
        EXPECT_CAD_ERROR(doc->ModelSpace()->InsertBlock({0, 0, 0}, "PM_CHECK", 1, 1, 1, 0), ErrorKind::NotSupported);
        EXPECT_NO_THROW(doc->ModelSpace()->InsertBlock({0, 0, 0}, "PM_CHECK", 1, 1, 0));
        // Opening through the documents collection is among the members refused below 15.
        EXPECT_CAD_ERROR(host->Documents()->Open("x.dwg"), ErrorKind::NotSupported);
        // The refusal also carries error number 438.
        try {
            line->ObjectName();
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 438);
        }
    }
}

// Both 14.x strings fall below 15; the 15.0 string with trailing text still reads as 15.0 and
// counts as 15.
INSTANTIATE_TEST_SUITE_P(Profiles, ReleaseTable,
                         ::testing::Values(Release{"14.0", 14.0, false}, Release{"14.01", 14.01, false},
                                           Release{"15.0", 15.0, true}, Release{"15.0s (LMS Tech)", 15.0, true}));

// Only a leading number counts: a letter first or an empty string gives 0.0, and text after the
// number is ignored.
TEST(ReleaseNumber, ReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(releaseNumber("14.01"), 14.01);
    EXPECT_DOUBLE_EQ(releaseNumber("15.0s (LMS Tech)"), 15.0);
    EXPECT_DOUBLE_EQ(releaseNumber("R14"), 0.0);
    EXPECT_DOUBLE_EQ(releaseNumber(""), 0.0);
}

TEST(ReleaseProfile, NoDrawingOpenIsPossibleFrom15Only) {
    // The second argument sets how many drawings a 15.0 host starts with; at 0 there is none, so
    // ActiveDocument and Item(0) fail KeyNotFound, while a 14.0 host still starts with one.
    auto empty = memory::MemoryHost::create("15.0", 0);
    EXPECT_EQ(empty->Documents()->Count(), 0);
    EXPECT_CAD_ERROR(empty->ActiveDocument(), ErrorKind::KeyNotFound);
    EXPECT_CAD_ERROR(empty->Documents()->Item(0), ErrorKind::KeyNotFound);
    auto old = memory::MemoryHost::create("14.0", 0);
    EXPECT_EQ(old->Documents()->Count(), 1);
}

TEST(ReleaseProfile, LenientProfileOffersEveryMember) {
    memory::HostSettings settings;
    settings.version = "14.0";
    // With strictRelease off, a 14.0 host offers ObjectName and SendCommand, both refused in the
    // strict 14.0 rows above.
    settings.strictRelease = false;
    auto host = memory::MemoryHost::create(settings);
    auto doc = host->ActiveDocument();
    EXPECT_EQ(doc->ModelSpace()->AddLine({0, 0, 0}, {1, 0, 0})->ObjectName(), "AcDbLine");
    EXPECT_NO_THROW(doc->SendCommand("x\r"));
}

TEST(Documents, ActivateSwitchesTheActiveDrawing) {
    // Drawings are named DrawingN.dxf counting from 1, and the first one starts active.
    auto host = memory::MemoryHost::create("15.0", 2);
    auto docs = host->Documents();
    EXPECT_EQ(docs->Count(), 2);
    EXPECT_EQ(host->ActiveDocument()->Name(), "Drawing1.dxf");
    EXPECT_EQ(host->Caption(), "AutoCAD - [Drawing1.dxf]");
    docs->Item(1)->Activate();
    EXPECT_EQ(host->ActiveDocument()->Name(), "Drawing2.dxf");
    // setCaption replaces the whole caption text.
    host->setCaption("Sarnet Pinmarks - [Drawing2.dxf]");
    EXPECT_EQ(host->Caption(), "Sarnet Pinmarks - [Drawing2.dxf]");
}

TEST(Documents, OpeningAndWritingWithoutAFileFormatFailFileError) {
    auto host = memory::MemoryHost::create("15.0");
    auto doc = host->ActiveDocument();
    // Both Open entry points fail FileError on a path that does not exist.
    EXPECT_CAD_ERROR(host->Documents()->Open("/nonexistent/a.dwg"), ErrorKind::FileError);
    EXPECT_CAD_ERROR(doc->Open("/nonexistent/a.dwg"), ErrorKind::FileError);
    auto set = doc->SelectionSets()->Add("W");
    EXPECT_CAD_ERROR(doc->Wblock("/tmp/out", set), ErrorKind::FileError);
    set->Delete();
    // Once the set is deleted, Wblock reports SetDeleted and no longer FileError.
    EXPECT_CAD_ERROR(doc->Wblock("/tmp/out", set), ErrorKind::SetDeleted);
}

}  // namespace
