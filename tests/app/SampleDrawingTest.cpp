// The sample drawing of the repository is what its generator writes, and it is a drawing
// on which a new user can try the headline tools: the rebar schedule reads its four bar
// marks into the table they stand for, its two sheet frames carry their drawing numbers
// where the drawing-number tool and the sheet splitter look, and its slab grid holds lines
// drawn twice.

#include "RebarSample.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/ui/FlexGrid.h"
#include "rebar/Frm철근DIA검사.h"
#include "schedule/Frm철근집계표.h"
#include "support/PaletteWorld.h"

#include <QFile>
#include <QLineEdit>
#include <QSaveFile>

#include <gmock/gmock.h>

#include <cmath>
#include <map>

namespace {

using cad::Point3;
using cad::memory::MemoryHost;

std::vector<std::shared_ptr<cad::BlockReference>> Frames(cad::memory::MemoryDocument& doc) {
    std::vector<std::shared_ptr<cad::BlockReference>> frames;
    for (const auto& e : doc.modelSpaceEntities())
        if (auto r = cad::entityAs<cad::BlockReference>(e); r && r->Name() == QLatin1String("A1-FRAME"))
            frames.push_back(r);
    return frames;
}

// Run the test with TOLVANE_WRITE_SAMPLE=1 to write the sample again after a change here.
TEST(SampleDrawing, IsWhatTheGeneratorWritesWithTheHostsOwnWriter) {
    auto host = MemoryHost::create("15.0");
    auto doc = host->document(0);
    apptest::buildRebarSample(*doc);
    const std::string made = cad::dxf::writeDxfData(cad::memory::saveDxfDrawing(*doc, doc->modelSpaceEntities()));
    if (qEnvironmentVariableIsSet("TOLVANE_WRITE_SAMPLE")) {
        QSaveFile out(apptest::samplePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(made.data(), static_cast<qint64>(made.size()));
        ASSERT_TRUE(out.commit());
    }
    QFile sample(apptest::samplePath());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << apptest::samplePath().toStdString();
    EXPECT_TRUE(sample.readAll().toStdString() == made)
        << "samples/rebar-sample.dxf differs from its generator; run with TOLVANE_WRITE_SAMPLE=1";
}

class SampleOnThePalette : public testsupport::PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        cad::memory::DxfDrawingFiles files;
        files.load(apptest::samplePath(), *world.doc());
    }
};

// The table the rebar schedule draws, read back row by row (texts of one row left to right).
std::vector<QStringList> TableRows(cad::memory::MemoryDocument& doc, const Point3& origin) {
    std::map<long, std::map<double, QString>, std::greater<>> rows;
    for (const auto& e : doc.modelSpaceEntities()) {
        auto t = cad::entityAs<cad::Text>(e);
        if (!t) continue;
        const Point3 at = t->TextAlignmentPoint();
        // Below the two header lines (1.25 row pitches of 400) and within the block's width.
        if (at.x < origin.x || at.x > origin.x + 143 * 50 || at.y > origin.y - 500 || at.y < origin.y - 5000) continue;
        rows[std::lround(at.y)][at.x] = t->TextString();
    }
    std::vector<QStringList> table;
    for (const auto& [y, cells] : rows) {
        QStringList row;
        for (const auto& [x, text] : cells) row << text;
        table.push_back(row);
    }
    return table;
}

TEST_F(SampleOnThePalette, TheRebarScheduleDrawsTheTableOfItsFourBarMarks) {
    auto& form = forms::Forms().Get<schedule::Frm철근집계표>();
    world.palette->ShowToolForm(form, world.palette->Button(QStringLiteral("Cmd철근집계")));
    // The user drags a window over the wall and its marks, then picks the table's place.
    world.script().window({-1000, -3000, 0}, {7000, 4000, 0}).enter().point(apptest::kScheduleOrigin);
    form.Cmd확인_Click();
    EXPECT_TRUE(world.dialogs.messages().empty());
    const std::vector<QStringList> expected = {
        {"A1", "D13", "2,800", "30", "2.786", "84"},
        {"A2", "D16", "5,900", "10", "9.204", "92"},
        {"B1", "D16", "1,200", "15", "1.872", "28"},
        {"B2", "D13", "6,800", "4", "6.766", "27"},
        {"합      계", "231"},
        {"D16", "120", "1.56kgf/m"},
        {"D13", "111", "0.995kgf/m"},
    };
    EXPECT_EQ(TableRows(*world.doc(), apptest::kScheduleOrigin), expected);
}

// The diameter check reads the same four marks, each with its one diameter.
TEST_F(SampleOnThePalette, TheDiameterCheckListsEachMarkWithItsDiameter) {
    auto& form = forms::Forms().Get<rebar::Frm철근DIA검사>();
    world.palette->ShowToolForm(form, world.palette->Button(QStringLiteral("CmdDIA검사")));
    world.script().window({-1000, -3000, 0}, {7000, 4000, 0}).enter();
    form.Cmd확인_Click();
    QStringList rows;
    for (int r = 1; r < form.Grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << form.Grid->TextMatrix(r, c);
        rows << cells.join(u'|');
    }
    EXPECT_EQ(rows, (QStringList{"A1|D13|1|", "A2|D16|1|", "B1|D16|1|", "B2|D13|1|"}));
    EXPECT_EQ(form.Txt오류->text(), QStringLiteral("Total : 4 , Error : 0"));
}

// Both sheets: a frame at scale 1/20 with its title, and its drawing number the one text
// lying wholly inside the number box, where the drawing-number tool's deletion window and
// the sheet splitter's name window look for it.
TEST_F(SampleOnThePalette, EachSheetFrameHoldsItsTitleAndItsNumberInTheNumberBox) {
    const auto frames = Frames(*world.doc());
    ASSERT_EQ(frames.size(), 2u);
    const char* numbers[] = {"S-101", "S-102"};
    const char* titles[] = {"옹벽 배근도", "슬래브 평면도"};
    auto sets = world.doc()->SelectionSets();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& frame = frames[i];
        EXPECT_EQ(frame->XScaleFactor(), apptest::kFrameScale);
        QStringList attributes;
        for (const auto& a : frame->GetAttributes()) attributes << a->TextString();
        EXPECT_THAT(attributes, ::testing::UnorderedElementsAre(QString::fromUtf8(titles[i]), QStringLiteral("1/20")));
        const Point3 at = frame->InsertionPoint();
        const double s = frame->XScaleFactor();
        auto set = sets->Add(QStringLiteral("NUMBER%1").arg(i));
        set->Select(0, {at.x + s * apptest::kNumberBoxLow.x, at.y + s * apptest::kNumberBoxLow.y, 0},
                    {at.x + s * apptest::kNumberBoxHigh.x, at.y + s * apptest::kNumberBoxHigh.y, 0}, {-4, 0, 0, -4},
                    {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"), QStringLiteral("OR>")});
        ASSERT_EQ(set->Count(), 1);
        EXPECT_EQ(cad::entityAs<cad::Text>(set->Item(0))->TextString(), QString::fromUtf8(numbers[i]));
    }
    EXPECT_EQ(world.doc()->GetVariable(QStringLiteral("DIMSCALE")).toDouble(), 20.0);
}

TEST_F(SampleOnThePalette, TheSlabGridHoldsThreeLinesDrawnTwice) {
    std::vector<std::shared_ptr<cad::Line>> lines;
    for (const auto& e : world.doc()->modelSpaceEntities())
        if (auto l = cad::entityAs<cad::Line>(e); l && l->Layer() == QLatin1String("CONC")) lines.push_back(l);
    int twice = 0;
    for (std::size_t a = 0; a < lines.size(); ++a)
        for (std::size_t b = a + 1; b < lines.size(); ++b)
            if (lines[a]->StartPoint() == lines[b]->StartPoint() && lines[a]->EndPoint() == lines[b]->EndPoint())
                ++twice;
    EXPECT_EQ(twice, 3);
}

}  // namespace
