/*
 * Drives the one-sheet-per-file form end to end on an in-memory drawing. Each test inserts frame
 * blocks that each have one line inside them, fills the form's fields, and queues the selection
 * and dialog answers the run will ask for. It then clicks confirm and checks the written files,
 * the red polylines the run leaves around each written sheet, the messages and the closing
 * clean-up. The fixture maps drive c to a temporary home holding a dwg folder, so the form's
 * default folder resolves there. Further tests cover saving and loading the settings file and
 * picking the name window.
 */
#include "files/Frm각장으로.h"

#include "host/Cp949File.h"
#include "platform/cad/Block.h"
#include "platform/cad/Blocks.h"
#include "platform/cad/Documents.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/desktop/DrivePaths.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using files::Frm각장으로;

class SheetSplitRunTest : public testsupport::PaletteTest {
protected:
    // In-memory drawing files let a written sheet be reopened and inspected. Block A1 is two lines
    // spanning 841 by 594, which fixes each frame's extent.
    void SetUp() override {
        PaletteTest::SetUp();
        world.host->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
        desktop::SetDriveFolder(QLatin1Char('c'), home.path());
        QDir(home.path()).mkpath("dwg");
        auto block = world.doc()->Blocks()->Add({0, 0, 0}, "A1");
        block->AddLine({0, 0, 0}, {841, 0, 0});
        block->AddLine({841, 0, 0}, {841, 594, 0});
    }
    // Clears the mapping so no later test resolves c: into this temporary folder after it is
    // removed.
    void TearDown() override { desktop::SetDriveFolder(QLatin1Char('c'), QString()); }

    // The frame and its inner line are scaled together, so a written sheet should hold exactly
    // these two entities.
    std::shared_ptr<cad::BlockReference> sheet(double x, double y, double scale = 1) {
        auto frame = world.doc()->ModelSpace()->InsertBlock({x, y, 0}, "A1", scale, scale, scale, 0);
        world.doc()->ModelSpace()->AddLine({x + 10 * scale, y + 10 * scale, 0}, {x + 20 * scale, y + 20 * scale, 0});
        return frame;
    }

    Frm각장으로& form() { return forms::Forms().Get<Frm각장으로>(); }
    // Checks the option for names typed on the form, then sets the prefix and the start number.
    Frm각장으로& typedNames(const QString& prefix, const QString& number) {
        Frm각장으로& f = form();
        f.Opt외부에서->setChecked(true);
        f.Txt말머리->setText(prefix);
        f.Txt화일명->setText(number);
        return f;
    }

    // The selection is queued before the click because the run asks for it. Deferred deletions are
    // processed afterwards so the unloaded form is really gone before the checks.
    void run(const std::vector<cad::EntityPtr>& frames) {
        world.script().select(frames);
        form().Cmd확인_Click();
        testsupport::PaletteWorld::processDeletes();
    }

    QString out(const QString& name) const { return QDir(home.path()).filePath("dwg/" + name); }
    // Hidden is included so names starting with a dot are listed. Sorting makes the comparisons
    // independent of directory order.
    QStringList outFiles() const {
        QStringList names = QDir(QDir(home.path()).filePath("dwg")).entryList(QDir::Files | QDir::Hidden);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The tests never add polylines themselves, so every lightweight polyline found here is a red
    // frame drawn by a run.
    std::vector<std::shared_ptr<cad::LWPolyline>> redFrames() const {
        std::vector<std::shared_ptr<cad::LWPolyline>> found;
        for (const auto& e : world.doc()->modelSpaceEntities())
            if (auto p = std::dynamic_pointer_cast<cad::LWPolyline>(e)) found.push_back(p);
        return found;
    }

    // These closing steps are expected even after a run that stops early. The timer is back on,
    // progress is hidden, the form is unloaded, and the three selection sets are deleted; Item
    // throws for a missing set.
    void expectClosingSteps() {
        EXPECT_TRUE(world.palette->Timer1Enabled());
        EXPECT_FALSE(world.palette->ProgressVisible());
        EXPECT_EQ(forms::Forms().Find<Frm각장으로>(), nullptr);
        for (const char* set : {"TEMP", "TEMP1", "TEMP_Wblock"})
            EXPECT_THROW(world.doc()->SelectionSets()->Item(set), cad::Error) << set;
    }

    QTemporaryDir home;
};

// Frames are handed over as c, a, b. The default horizontal order sorts them by x, so a takes "01"
// as typed, and b and c are numbered 2 and 3.
TEST_F(SheetSplitRunTest, TypedNamesRunOnAndTheWrittenFilesOpenAgain) {
    auto a = sheet(0, 0), b = sheet(1000, 0), c = sheet(2000, 0);
    typedNames("S-", "01");
    EXPECT_FALSE(form().Opt화면에서->isChecked());
    EXPECT_TRUE(form().Opt가로->isChecked());
    run({c, a, b});
    EXPECT_EQ(outFiles(), (QStringList{"S-01.dxf", "S-2.dxf", "S-3.dxf"}));
    ASSERT_EQ(redFrames().size(), 3U);
    const auto first = redFrames()[0];
    // Sheet a's red frame runs round its corners from 0,0 to 841,594. It is closed, has color 1
    // and a width of 5 at scale 1.
    EXPECT_EQ(first->Coordinates(), (std::vector<double>{0, 0, 841, 0, 841, 594, 0, 594}));
    EXPECT_TRUE(first->Closed());
    EXPECT_EQ(first->Color(), 1);
    double start = 0, end = 0;
    first->GetWidth(3, start, end);
    EXPECT_EQ(start, 5);
    // The limits are left on the last sheet handled, c at x 2000.
    EXPECT_EQ(world.doc()->Limits(), (std::vector<double>{2000, 0, 2841, 594}));
    expectClosingSteps();
    // The running number is not kept: the next opening shows the number typed before.
    EXPECT_EQ(form().Txt화일명->text(), "01");

    // S-2 belongs to sheet b, the second in x order.
    auto reopened = world.host->Documents()->Open(out("S-2.dxf"));
    auto written = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(reopened)->modelSpaceEntities();
    EXPECT_EQ(written.size(), 2U);  // the frame and its line; no red frame, nothing of other sheets
    for (const auto& e : written) EXPECT_NE(e->dxfType(), "LWPOLYLINE");
}

// Only S2 and S3 exist beforehand, so exactly two questions are asked, answered in queue order. No
// keeps S2's old bytes, Yes overwrites S3, and the kept sheet gets no red frame.
TEST_F(SheetSplitRunTest, OverwriteIsAskedPerSheetAndNoKeepsTheFile) {
    auto a = sheet(0, 0), b = sheet(1000, 0), c = sheet(2000, 0);
    for (const char* name : {"S2.dxf", "S3.dxf"}) {
        QFile f(out(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    typedNames("S", "1");
    world.dialogs.queueAnswer(ui::Answer::No);
    world.dialogs.queueAnswer(ui::Answer::Yes);
    run({a, b, c});
    ASSERT_EQ(world.dialogs.messages().size(), 2U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "화일존재");
    EXPECT_EQ(world.dialogs.messages()[0].text, "   동일한 화일이름이 존재합니다.   \r\n\r\n   화일을 겹쳐 쓸까요?   ");
    EXPECT_EQ(world.dialogs.messages()[0].buttons, ui::Buttons::YesNo);
    QFile kept(out("S2.dxf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
    EXPECT_GT(QFileInfo(out("S3.dxf")).size(), 3);
    EXPECT_EQ(redFrames().size(), 2U);
}

// A name starting with a dot must still be found as existing. The No answer leaves the empty file
// at size 0.
TEST_F(SheetSplitRunTest, AHiddenFileIsSeenToo) {
    auto a = sheet(0, 0);
    QFile hidden(out(".S1.dxf"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    typedNames(".S", "1");
    world.dialogs.queueAnswer(ui::Answer::No);
    run({a});
    ASSERT_EQ(world.dialogs.messages().size(), 1U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "화일존재");
    EXPECT_EQ(QFileInfo(out(".S1.dxf")).size(), 0);
}

// A prefix and number of only spaces are reported as a missing name on the first sheet. Nothing is
// written or marked, and the closing steps still run.
TEST_F(SheetSplitRunTest, BlankNameStopsAtTheFirstSheet) {
    auto a = sheet(0, 0);
    typedNames("  ", " ");
    run({a});
    ASSERT_EQ(world.dialogs.messages().size(), 1U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "화일명 오류");
    EXPECT_EQ(world.dialogs.messages()[0].text, "화일명이 없습니다.");
    EXPECT_TRUE(outFiles().isEmpty());
    EXPECT_TRUE(redFrames().empty());
    expectClosingSteps();
}

// The name window is read relative to each frame, and every text is placed at x+700, inside
// 650..840. The eighth sheet's ".." is refused.
TEST_F(SheetSplitRunTest, NamesFromTheDrawingAreMadeSafe) {
    auto space = world.doc()->ModelSpace();
    struct Sheet {
        double x;
        QString text;
        bool multi;
    };
    const std::vector<Sheet> sheets = {
        {0, "A 1  2", false},   {1000, "noname", false},          {2000, "NONAME", false}, {3000, "", false},
        {4000, "../up", false}, {5000, "{\\H2;PLAN}\\P01", true}, {6000, "a:b*c?", false}, {7000, "..", false}};
    std::vector<cad::EntityPtr> frames;
    for (const Sheet& s : sheets) {
        frames.push_back(sheet(s.x, 0));
        if (s.text.isEmpty()) continue;
        if (s.multi) {
            space->AddMText({s.x + 700, 60, 0}, 0, s.text);
        } else {
            space->AddText(s.text, {s.x + 700, 20, 0}, 5);
        }
    }
    Frm각장으로& f = form();
    f.Opt화면에서->setChecked(true);
    f.Txt좌표->setText("650,0~840,80");
    f.Chk공백제거->setChecked(true);
    run(frames);
    // "../up" becomes one component instead of a path, the MText codes are stripped and the blanks
    // removed to give "PLAN01", and "a:b*c?" becomes "a_b_c_". The eight sheets give five files
    // and five red frames.
    EXPECT_EQ(outFiles(), (QStringList{".._up.dxf", "A12.dxf", "NONAME.dxf", "PLAN01.dxf", "a_b_c_.dxf"}));
    EXPECT_EQ(redFrames().size(), 5U);
    EXPECT_TRUE(world.palette->Message().contains(".."));
    // Nothing climbed out of the dwg folder into home.
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath("up.dxf")));
}

// The window option is the default and its text is still unset. Confirm then reports a coordinate
// error, sends no request to the script, and leaves the form open for correction.
TEST_F(SheetSplitRunTest, UnsetNameWindowIsRefusedBeforeTheRun) {
    sheet(0, 0);
    Frm각장으로& f = form();
    ASSERT_TRUE(f.Opt화면에서->isChecked());
    f.show();
    f.Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1U);
    EXPECT_EQ(world.dialogs.messages()[0].title, "좌표 입력오류");
    EXPECT_TRUE(world.script().requests().empty());
    EXPECT_TRUE(f.isVisible());
}

// In a fresh home the default folder "c:\\dwg\\" does not exist: the run offers to make it
// before anything is picked. Declined, nothing happens; accepted, the sheets go into it; a
// folder that cannot be made (a file of that name) is said, and nothing is picked either.
TEST_F(SheetSplitRunTest, AMissingFolderIsOfferedToBeMade) {
    QDir(home.path()).rmdir("dwg");
    auto a = sheet(0, 0), b = sheet(1000, 0);
    Frm각장으로& f = typedNames("S", "1");
    ASSERT_EQ(f.Txt폴더->text(), "c:\\dwg\\");
    const ui::MessageBoxRequest offer{.text = "폴더 c:\\dwg\\ 이(가) 없습니다.\r\n\r\n폴더를 만들까요?",
                                      .title = "폴더 없음",
                                      .icon = ui::Icon::Information,
                                      .buttons = ui::Buttons::YesNo};

    world.dialogs.queueAnswer(ui::Answer::No);
    world.script().select({a, b});
    // The pending count is recorded to show that a declined or failed offer consumes no queued
    // selection.
    const std::size_t queued = world.script().pending();
    f.Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0], offer);
    EXPECT_EQ(world.script().pending(), queued);
    EXPECT_FALSE(QFileInfo(QDir(home.path()).filePath("dwg")).exists());
    EXPECT_TRUE(redFrames().empty());
    // The declined run left its selection queued, so it is dropped before the next run.
    world.script().clear();

    world.dialogs.queueAnswer(ui::Answer::Yes);
    run({a, b});
    // Two messages in total: the declined offer and the accepted one, with no file-exists
    // questions after it.
    EXPECT_EQ(world.dialogs.messages().size(), 2u);
    EXPECT_EQ(outFiles(), (QStringList{"S1.dxf", "S2.dxf"}));
    EXPECT_EQ(redFrames().size(), 2u);

    // A plain file named dwg blocks making the folder. The third message is the new offer,
    // answered Yes, and the fourth reports the failure.
    QDir(home.path()).rename("dwg", "old");
    QFile blocker(QDir(home.path()).filePath("dwg"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    world.dialogs.queueAnswer(ui::Answer::Yes);
    world.script().select({a, b});
    typedNames("S", "1").Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 4u);
    EXPECT_EQ(world.dialogs.messages()[3].text, "폴더 c:\\dwg\\ 을(를) 만들 수 없습니다.");
    EXPECT_EQ(world.script().pending(), queued);
    world.script().clear();
}

// A sheet whose name cannot be a file name is named on the message line and the run goes
// on; a later good run leaves no old failure standing.
TEST_F(SheetSplitRunTest, ASheetThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    // An empty prefix with number ".." gives a name that is refused, and the message line names
    // it.
    auto a = sheet(0, 0), b = sheet(1000, 0), c = sheet(2000, 0);
    typedNames("", "..");
    run({c});
    EXPECT_EQ(world.palette->Message(), "화일명으로 쓸 수 없어 건너뜀: ..");

    typedNames("S", "1");
    run({a, b});
    EXPECT_EQ(outFiles(), (QStringList{"S1.dxf", "S2.dxf"}));
    // A successful run clears the previous failure from the message line.
    EXPECT_TRUE(world.palette->Message().isEmpty()) << world.palette->Message().toStdString();
}

// Sheet a at scale 2 spans 0..1682 by 0..1188, and its red frame width doubles to 10. Sorted by x,
// a is handled first, so its frame is the first found.
TEST_F(SheetSplitRunTest, RedFrameWidthAndClosingZoomFollowTheScale) {
    auto a = sheet(0, 0, 2), b = sheet(2000, 0, 1);
    typedNames("S", "1");
    run({b, a});
    ASSERT_EQ(redFrames().size(), 2U);
    double start = 0, end = 0;
    redFrames()[0]->GetWidth(0, start, end);
    EXPECT_EQ(start, 10);
    cad::Point3 low, high;
    world.doc()->viewWindow(low, high);
    // The closing zoom covers every sheet with a margin of 100: 2841+100 across and 1188+100 up,
    // down to -100,-100.
    EXPECT_EQ(low, cad::Point3(-100, -100, 0));
    EXPECT_EQ(high, cad::Point3(2941, 1288, 0));
}

// The vertical order handles the highest sheet first, so the sheet at y 1000 takes the typed "A"
// and the one below it is numbered 1.
TEST_F(SheetSplitRunTest, TopToBottomAndAWordNumber) {
    auto low = sheet(0, 0), high = sheet(0, 1000);
    Frm각장으로& f = typedNames("P", "A");
    f.Opt세로->setChecked(true);
    run({low, high});
    EXPECT_EQ(outFiles(), (QStringList{"P1.dxf", "PA.dxf"}));
    EXPECT_EQ(redFrames()[0]->Coordinates()[1], 1000);  // the highest sheet came first
}

// Saving writes ten lines in the CP949 encoding, starting with a banner and "ver 1.0". The fields
// follow in the order shown.
TEST_F(SheetSplitRunTest, SettingsFileLinesAndLoading) {
    Frm각장으로& f = form();
    EXPECT_EQ(f.Caption(), "한화일에 한장씩");
    f.Txt말머리->setText("S-");
    f.Chk공백제거->setChecked(true);
    f.SaveSheetSplitSettings();
    EXPECT_EQ(host::ReadCp949Lines(Frm각장으로::SettingsPath()),
              (QStringList{"Pinmark 각장으로 Ini FIle...Programed By Tamo Quorbel", "ver 1.0", "x₁,y₁~ x₂,y₂", "S-", "",
                           "1", "c:\\dwg\\", "True", "True", " 1"}));

    // After unloading, a new form instance reads this file, so every changed field must come from
    // it.
    host::WriteCp949Lines(Frm각장으로::SettingsPath(),
                          {"banner", "ver 1.0", "1,2~3,4", "K", "7", "2", "d:\\out", "False", "no", " 0"});
    forms::Forms().Unload("Frm각장으로");
    testsupport::PaletteWorld::processDeletes();
    Frm각장으로& g = form();
    EXPECT_EQ(g.Txt좌표->text(), "1,2~3,4");
    EXPECT_EQ(g.Txt폴더->text(), "d:\\out");
    EXPECT_TRUE(g.Opt외부에서->isChecked());
    EXPECT_TRUE(g.Opt세로->isChecked());
    EXPECT_FALSE(g.Chk공백제거->isChecked());
    EXPECT_TRUE(g.Txt화일명->isEnabled());
    EXPECT_FALSE(g.Txt좌표->isEnabled());
    // Leaving the folder field adds one closing backslash. A second call sees it already there and
    // does not add another.
    g.Txt폴더_LostFocus();
    EXPECT_EQ(g.Txt폴더->text(), "d:\\out\\");
    g.Txt폴더_LostFocus();
    EXPECT_EQ(g.Txt폴더->text(), "d:\\out\\");

    // With a different version line and only three lines, the file is not used. The form keeps its
    // defaults: the unset window text and the window option.
    host::WriteCp949Lines(Frm각장으로::SettingsPath(), {"banner", "ver 1.1", "9,9~9,9"});
    forms::Forms().Unload("Frm각장으로");
    testsupport::PaletteWorld::processDeletes();
    EXPECT_EQ(form().Txt좌표->text(), Frm각장으로::UnsetWindowText);
    EXPECT_TRUE(form().Opt화면에서->isChecked());
}

// Two points are queued for the first pick. The text keeps one decimal and drops needless zeros:
// 100 gives "100." and 0.5 gives ".5".
TEST_F(SheetSplitRunTest, PickingTheNameWindow) {
    Frm각장으로& f = form();
    world.script().point({100, -7, 0}).point({12.34, 0.5, 0});
    f.Cmd좌표Pick_Click();
    EXPECT_EQ(f.Txt좌표->text(), "100.,-7.~12.3,.5");
    // No points remain queued, so the pick counts as cancelled and leaves the text and the form as
    // they were.
    f.Cmd좌표Pick_Click();  // cancelled
    EXPECT_EQ(f.Txt좌표->text(), "100.,-7.~12.3,.5");
    EXPECT_TRUE(f.isVisible());
}

}  // namespace
