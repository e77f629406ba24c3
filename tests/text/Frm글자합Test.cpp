/*
 * Tests for a sum tool window. It adds up the numbers in the picked texts, and from release 15.0
 * also dimensions, then shows "합 = " and the sum on the palette message line. It then asks for a
 * point. A text at that point gets the sum, after its equals sign by default, and is briefly
 * lifted as a flash. Empty space gets a new text instead. SumWorld builds the palette world for a
 * given host version and adds a "DIM" layer. The tests then check messages, the texts, the flash
 * timer, undo, and what happens when the run ends at the point.
 */
#include "text/Frm글자합.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/UndoHistory.h"
#include "support/DrawingDump.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

namespace text {
namespace {

// The last prompt of a run: the point question that decides where the sum goes.
const QString PointPrompt = QStringLiteral("결과를 표시할 점을 Pick 하거나, 변경할 글자를 선택하시오. :");

class SumWorld {
public:
    // "15.0" is the release at which dimensions are counted; the release test builds a "14.01"
    // world to show they are left out below it.
    explicit SumWorld(const QString& version = QStringLiteral("15.0")) : world({.version = version}) {
        EXPECT_TRUE(world.load());
        world.doc()->Layers()->Add("DIM");
    }
    Frm글자합& Form() { return world.showTool<Frm글자합>(QStringLiteral("Cmd숫자합")); }
    std::shared_ptr<cad::Text> Text(const QString& content, double x, double y, double height = 10) {
        return world.doc()->ModelSpace()->AddText(content, {x, y, 0}, height);
    }
    // A rotated dimension whose measurement is the span in X. Text height 2.5 times scale 4 gives
    // 10, the height a new text takes from it.
    std::shared_ptr<cad::Dimension> Dimension(double x, double y, const QString& textOverride, double measurement) {
        auto dim = cad::Dimension::create(cad::Dimension::Kind::Rotated, {x, y, 0}, {x + measurement, y, 0},
                                          {x + measurement / 2, y + 10, 0});
        world.doc()->ModelSpace()->AddEntity(dim);
        dim->setTextOverride(textOverride);
        dim->setTextHeight(2.5);
        dim->setScaleFactor(4);
        return dim;
    }
    testsupport::PaletteWorld world;
};

// The fixture owns a SumWorld and points `world` at its palette world, so tests use either name.
class SumWindowTest : public ::testing::Test {
protected:
    SumWorld sum;
    testsupport::PaletteWorld& world = sum.world;
};

// The expected 4,000 is 1,200 + 300 + 500 + 2,000, so "12 mm" adds nothing. The point at (1001,
// 1001) falls on the "L=100" text, which becomes "L=4,000".
TEST_F(SumWindowTest, SumsOnTheMessageLineAndWritesIntoTheTextAtThePoint) {
    auto texts =
        std::vector<cad::EntityPtr>{sum.Text("1,200", 0, 0), sum.Text("(300)", 0, 100), sum.Text("N=500", 0, 200),
                                    sum.Text("L'=2,000", 0, 300), sum.Text("12 mm", 0, 400)};
    auto target = sum.Text("L=100", 1000, 1000);
    auto& form = sum.Form();
    world.script().select(texts).point({1001, 1001, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(world.palette->Message(), "합 = 4,000");
    EXPECT_EQ(target->TextString(), "L=4,000");
    EXPECT_EQ(world.script().prompts().last(), PointPrompt);
    // The flash: lifted by a third of the height, not waited for.
    EXPECT_TRUE(form.Flashing());
    // Height 10 lifts the text by 10/3. A single-shot timer of 432 ms ends the flash without the
    // run waiting for it.
    EXPECT_NEAR(target->InsertionPoint().y, 1000 + 10.0 / 3, 1e-6);
    auto* timer = form.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 432);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(form.isVisible());

    // Calling EndFlash directly drops the text back to Y 1000 and clears the flash state, as the
    // timer would.
    form.EndFlash();
    EXPECT_FALSE(form.Flashing());
    EXPECT_NEAR(target->InsertionPoint().y, 1000, 1e-9);
}

// The flash is no change of its own: one undo brings the drawing back as it was before the
// button, whether the text has dropped back already or still stands lifted, and the run is one
// step described by its one change.
class SumFlashUndo : public SumWindowTest, public ::testing::WithParamInterface<bool> {};

// The report and clear calls leave an empty undo history before the dump, so one undo step can be
// compared against the drawing as it stood.
TEST_P(SumFlashUndo, OneUndoBringsBackTheDrawingAsBeforeTheButton) {
    const bool flashOver = GetParam();
    auto number = sum.Text("12,000", 0, 0);
    auto target = sum.Text("합계=", 500, 500);
    auto& form = sum.Form();
    const auto doc = world.doc();
    doc->changeSummary().report();
    doc->undoHistory().clear();
    const std::string before = testsupport::DumpDrawing(*doc);
    world.script().select({number}).point({501, 501, 0});

    form.Cmd확인_Click();
    ASSERT_TRUE(form.Flashing());
    doc->changeSummary().report();
    // In the FlashOver case the test waits up to 3 s for the timer to end the flash before
    // undoing.
    if (flashOver) {
        // The flash's own timer ends it, after the run has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Flashing(); }, 3000));
        doc->changeSummary().report();
    }
    EXPECT_EQ(doc->undoHistory().undoCount(), 1u);

    EXPECT_EQ(doc->undoHistory().undo(), QStringLiteral("Undo: 1 text changed"));
    const std::string undone = testsupport::DumpDrawing(*doc);
    EXPECT_TRUE(undone == before) << testsupport::DumpDifference(before, undone);
    // A second undo finds nothing, so the flash left no step of its own.
    EXPECT_EQ(doc->undoHistory().undo(), QStringLiteral("Nothing to undo."));
    // Whatever the flash's timer still does changes nothing now.
    form.EndFlash();
    EXPECT_EQ(testsupport::DumpDrawing(*doc), before);

    // Redo brings back the sum after the equals sign with the text at its own Y, not lifted.
    doc->undoHistory().redo();
    EXPECT_EQ(target->TextString(), QStringLiteral("합계=12,000"));
    EXPECT_NEAR(target->InsertionPoint().y, 500, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FlashOverOrNot, SumFlashUndo, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FlashOver" : "StillLifted"); });

// Cancel during a flash closes the window, and processDeletes runs its deferred deletion. The text
// is back at Y 500 and keeps the sum; "x" has no equals sign, so the whole string became "7".
TEST_F(SumWindowTest, AFlashIsPutBackWhenTheWindowGoes) {
    auto number = sum.Text("7", 0, 0);
    auto target = sum.Text("x", 500, 500);
    auto& form = sum.Form();
    world.script().select({number}).point({501, 501, 0});
    form.Cmd확인_Click();
    ASSERT_TRUE(form.Flashing());

    form.Cmd취소->click();
    testsupport::PaletteWorld::processDeletes();

    EXPECT_EQ(forms::Forms().Find<Frm글자합>(), nullptr);
    EXPECT_NEAR(target->InsertionPoint().y, 500, 1e-9);
    EXPECT_EQ(target->TextString(), "7");
}

// With detection off, the sum replaces the whole of "L=100".
TEST_F(SumWindowTest, TheEqualsOptionOffReplacesTheWholeText) {
    auto number = sum.Text("5", 0, 0);
    auto target = sum.Text("L=100", 500, 500);
    auto& form = sum.Form();
    form.Chk등호감지->setChecked(false);
    world.script().select({number}).point({501, 501, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(target->TextString(), "5");
}

// With Chk소수점 checked, "1.400" counts as 1,400; with the MText code skipped, 1,400 + 250 = 1,650
// prints as "1650" under the "0" pattern. The new text takes the first height found (8) and the
// layer and colour of the last pick (DIM, 5).
TEST_F(SumWindowTest, EmptySpaceGetsANewTextOnTheLastPickedLayerAndColour) {
    auto first = sum.Text("1.400", 0, 0, 8);
    auto second = sum.Text("\\A1;250", 0, 100, 20);
    second->setLayer("DIM");
    second->setColor(5);
    auto& form = sum.Form();
    form.Chk소수점->setChecked(true);
    form.Cbo자리수->setCurrentIndex(1);  // "0"
    world.script().select({first, second}).point({3000, 3000, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(world.palette->Message(), "합 = 1650");
    const auto found = world.entitiesCrossing({2999, 2999, 0}, {3001, 3001, 0});
    ASSERT_EQ(found.size(), 1u);
    auto made = cad::entityAs<cad::Text>(found[0]);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TextString(), "1650");
    EXPECT_DOUBLE_EQ(made->Height(), 8);  // the first height found
    EXPECT_EQ(made->Layer(), "DIM");
    EXPECT_EQ(made->Color(), 5);
    EXPECT_FALSE(form.Flashing());
}

// 2,750 is 1,250 measured plus the 1,500 override in place of 800, so the "<> mm" dimension adds
// nothing.
TEST_F(SumWindowTest, DimensionsCountTheirMeasurementOrOverride) {
    auto plain = sum.Dimension(0, 0, "", 1250);
    auto overridden = sum.Dimension(0, 100, "{\\H2.5;1500}", 800);
    auto unit = sum.Dimension(0, 200, "<> mm", 900);
    auto& form = sum.Form();
    world.script().select({plain, overridden, unit}).point({5000, 5000, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(world.palette->Message(), "합 = 2,750");
    // The new text takes the first dimension's text height times its scale.
    const auto found = world.entitiesCrossing({4999, 4999, 0}, {5001, 5001, 0});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(cad::entityAs<cad::Text>(found[0])->Height(), 10);
}

// The point (1100, 1000) lies on the dimension's span, yet the dimension is not written; one new
// text is added and nothing flashes.
TEST_F(SumWindowTest, ADimensionAtThePointIsLeftAndTheSumGoesIntoANewText) {
    auto number = sum.Text("42", 0, 0);
    auto dim = sum.Dimension(1000, 1000, "", 300);
    auto& form = sum.Form();
    const int before = world.entityCount();
    world.script().select({number}).point({1100, 1000, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(dim->TextOverride(), "");
    EXPECT_EQ(world.entityCount(), before + 1);
    EXPECT_FALSE(form.Flashing());
}

// Under release 14.01 only the text's 10 is summed.
TEST(SumWindowRelease, BelowFifteenDimensionsAreNeitherSummedNorPicked) {
    SumWorld sum(QStringLiteral("14.01"));
    auto& world = sum.world;
    auto number = sum.Text("10", 0, 0);
    auto dim = sum.Dimension(0, 100, "", 500);
    auto& form = sum.Form();
    world.script().select({number, dim}).point({8000, 8000, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(world.palette->Message(), "합 = 10");
}

// Letters give no number. The message shows nothing after the sign, no text is made in empty
// space, and "L=9" loses its number to become "L=".
TEST_F(SumWindowTest, AZeroSumShowsNothingAfterTheSignAndMakesNoEmptyText) {
    auto letters = sum.Text("abc", 0, 0);
    auto target = sum.Text("L=9", 500, 500);
    auto& form = sum.Form();
    const int before = world.entityCount();
    world.script().select({letters}).point({9000, 9000, 0});

    form.Cmd확인_Click();

    EXPECT_EQ(world.palette->Message(), "합 = ");
    EXPECT_EQ(world.entityCount(), before);

    world.script().select({letters}).point({501, 501, 0});
    form.Cmd확인_Click();
    EXPECT_EQ(target->TextString(), "L=");
}

// One way the point question can end: the case name, the host member to fail, and the error kind
// it raises.
struct PointQuestionEnd {
    const char* name;
    const char* failing;  // the member that fails, none: the user presses Escape at the point
    cad::ErrorKind kind;
};

class SumEndsAtThePoint : public SumWindowTest, public ::testing::WithParamInterface<PointQuestionEnd> {};

// Whatever ends the run once the sum is known, the sum stays on the message line and nothing is
// written; a failure, unlike the user's Escape, is told beside the sum.
TEST_P(SumEndsAtThePoint, KeepsTheSumOnTheMessageLineAndTellsAFailureBesideIt) {
    const PointQuestionEnd& end = GetParam();
    auto number = sum.Text("3", 0, 0);
    auto& form = sum.Form();
    const int before = world.entityCount();
    // Escape answers the point question; otherwise a point is queued and the named host call is
    // made to fail with the given kind.
    if (end.failing == nullptr) {
        world.script().select({number}).escape();
    } else {
        world.script().select({number}).point({500, 500, 0});
        world.host->injectFault(QString::fromLatin1(end.failing), end.kind);
    }

    form.Cmd확인_Click();

    if (end.failing == nullptr) {
        EXPECT_EQ(world.palette->Message(), "합 = 3");
    } else {
        // A failure appends the host error in parentheses after "합 = 3".
        EXPECT_THAT(world.palette->Message().toStdString(),
                    ::testing::AllOf(::testing::StartsWith("합 = 3 (AutoCAD 오류: "), ::testing::EndsWith(")")));
    }
    // In every case the text and the entity count are unchanged, the palette timer runs, and
    // "TEMP" has been removed.
    EXPECT_EQ(number->TextString(), "3");
    EXPECT_EQ(world.entityCount(), before);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

INSTANTIATE_TEST_SUITE_P(Ends, SumEndsAtThePoint,
                         ::testing::Values(PointQuestionEnd{"escape", nullptr, cad::ErrorKind::Cancelled},
                                           PointQuestionEnd{"pointFails", "GetPoint", cad::ErrorKind::HostBusy},
                                           PointQuestionEnd{"searchAtThePointFails", "Select",
                                                            cad::ErrorKind::InvalidInput},
                                           PointQuestionEnd{"newTextFails", "AddText", cad::ErrorKind::InvalidInput}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace text
