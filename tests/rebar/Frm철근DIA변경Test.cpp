/*
 * Tests Frm철근DIA변경, which rewrites the size in diameter labels beside picked bubbles. Each row
 * pairs a mark with a new size, and a qualifying label of a bubble whose joined mark equals the
 * row's mark gets its size replaced, keeping its letter and any tail. Tests fill rows, queue a
 * scripted pick and click Cmd확인, then read the label texts, Txt결과, the palette message and window
 * placement. Entries are checked on focus loss and again before any pick; refusals, host faults
 * and empty picks must still bring both tool windows and the palette back.
 */
#include "rebar/Frm철근DIA변경.h"

#include "rebar/Frm철근DIA검사.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cmath>

namespace rebar {
namespace {

// Same as the 200 Txt원의반지름 starts with, which Clear is shown to leave alone.
constexpr double RChange = 200;

class DiameterChangeTest : public testsupport::PaletteTest {
protected:
    Frm철근DIA변경& Form() { return forms::Forms().Get<Frm철근DIA변경>(); }

    // A bubble at (x, 0) with its mark texts inside and its label texts to its right.
    cad::EntityPtr Bubble(double x, const QStringList& mark, const QStringList& labels, double rotation = 0) {
        auto space = world.doc()->ModelSpace();
        auto circle = space->AddCircle({x, 0, 0}, RChange);
        double ty = 20;
        for (const QString& part : mark) {
            auto t = space->AddText(part, {x - 60, ty, 0}, 50);
            t->setRotation(rotation);
            ty -= 60;
        }
        double ly = -40;
        for (const QString& label : labels) {
            labels_.push_back(space->AddText(label, {x + 250, ly, 0}, 60));
            ly += 70;
        }
        return circle;
    }

    // Types into the boxes without any focus loss, so no entry warning runs here; Cmd확인 checks the
    // entries itself.
    void Row(int i, const QString& mark, const QString& size) {
        Form().Txt번호[i]->setText(mark);
        Form().Cbo직경[i]->setEditText(size);
    }

    // The pick is queued before the click because Cmd확인 takes its bubbles from the scripted
    // selection.
    void Run(const std::vector<cad::EntityPtr>& bubbles) {
        world.script().select(bubbles);
        Form().Cmd확인_Click();
    }

    QStringList Labels() const {
        QStringList texts;
        for (const auto& t : labels_) texts << t->TextString();
        return texts;
    }

    // Every label drawn by Bubble, in order; labels added straight to model space are not tracked.
    std::vector<std::shared_ptr<cad::Text>> labels_;
};

struct ChangeCase {
    const char* name;
    QStringList mark;
    QStringList labels;
    QString newSize;
    QStringList after;
    QString result;
};

class LabelRewrites : public DiameterChangeTest, public ::testing::WithParamInterface<ChangeCase> {};

// Row 0 always targets mark A1, so the cases vary only the bubble's mark, its labels and the new
// size.
TEST_P(LabelRewrites, RewritesTheSizeOfQualifyingLabels) {
    const ChangeCase& c = GetParam();
    Row(0, "A1", c.newSize);
    Run({Bubble(0, c.mark, c.labels)});
    EXPECT_EQ(Labels(), c.after);
    EXPECT_EQ(Form().Txt결과->text(), c.result);
}

// In these cases a label qualifies as an upper-case letter directly followed by a size from 10 to
// 35, with an optional tail, and is trimmed when rewritten. In a two-part mark, a part starting
// with a dash joins after the first part (A-1), while any other second part goes before it (1 then
// A gives A1).
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelRewrites,
    ::testing::Values(
        ChangeCase{"plain", {"A1"}, {"D19"}, "22", {"D22"}, " 1개의 철근기호 변경"},
        ChangeCase{"letterAndTailKept", {"A1"}, {" H19-2 "}, "22", {"H22-2"}, " 1개의 철근기호 변경"},
        ChangeCase{"everyLabelInTheWindow", {"A1"}, {"D19", "D16"}, "22", {"D22", "D22"}, " 2개의 철근기호 변경"},
        ChangeCase{"wideRangeOfSizes", {"A1"}, {"D10", "D35"}, "13", {"D13", "D13"}, " 2개의 철근기호 변경"},
        ChangeCase{"notLabels",
                   {"A1"},
                   {"d19", "D9", "D36", "DIA19"},
                   "22",
                   {"d19", "D9", "D36", "DIA19"},
                   "조건에 맞는 철근기호 없음"},
        ChangeCase{"dashJoinsAfter", {"A", "-1"}, {"D19"}, "25", {"D19"}, "조건에 맞는 철근기호 없음"},
        ChangeCase{"otherJoinsBefore", {"1", "A"}, {"D19"}, "25", {"D25"}, " 1개의 철근기호 변경"},
        ChangeCase{"otherMark", {"A2"}, {"D19"}, "22", {"D19"}, "조건에 맞는 철근기호 없음"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dash part joins after the first, giving A-1, which only a row typed with the dash matches.
TEST_F(DiameterChangeTest, TwoPartMarkWithDashMatchesItsRow) {
    Row(0, "A-1", "25");
    Run({Bubble(0, {"A", "-1"}, {"D19"})});
    EXPECT_EQ(Labels(), QStringList{"D25"});
}

// LastChangeRow is the last row holding an entry, and every row up to it runs, even one emptied
// since; row 1 keeps its size 19, which is what the blank-marked bubble's D22 becomes.
TEST_F(DiameterChangeTest, RowsUpToTheLastFilledOneTakePart) {
    Row(0, "B", "16");
    Row(1, "C", "19");
    Row(2, "D", "29");
    Form().Txt번호[1]->setText("");  // emptied again after row 2 was enabled
    Run({Bubble(0, {"B"}, {"D13"}), Bubble(3000, {"C"}, {"D13"}), Bubble(6000, {"D"}, {"D13"}),
         Bubble(9000, {" "}, {"D22"})});
    EXPECT_EQ(Form().LastChangeRow(), 2);
    EXPECT_EQ(Labels(), (QStringList{"D16", "D13", "D29", "D19"}));  // the empty row 1 matches the empty mark
}

// With no row filled, row 0 still runs with an empty mark and an empty size, so a blank-marked
// bubble's label loses its size, H22-1 becoming H-1, while A1's label is untouched.
TEST_F(DiameterChangeTest, WithNoRowFilledRowZeroMatchesOnlyAnEmptyMark) {
    Run({Bubble(0, {"A1"}, {"D19"}), Bubble(3000, {"  "}, {"H22-1"})});
    EXPECT_EQ(Form().LastChangeRow(), 0);
    EXPECT_EQ(Labels(), (QStringList{"D19", "H-1"}));
}

// Rows run in order over the same labels: row 0 turns D19 and H16-3 into D22 and H22-3, then row 1
// turns those into D25 and H25-3, so ChangeCount is four for two labels.
TEST_F(DiameterChangeTest, TwoRowsWithTheSameMarkRewriteInRowOrder) {
    const QString message = world.palette->Message();
    Row(0, "A1", "22");
    Row(1, "A1", "25");
    Run({Bubble(0, {"A1"}, {"D19", "H16-3"})});
    EXPECT_EQ(Labels(), (QStringList{"D25", "H25-3"}));
    EXPECT_EQ(Form().ChangeCount(), 4);
    EXPECT_EQ(Form().Txt결과->text(), QStringLiteral(" 4개의 철근기호 변경"));
    EXPECT_EQ(world.palette->Message(), message);  // no failure was reported
}

struct RefusalCase {
    const char* name;
    std::vector<int> locked;  // the labels on a locked layer
    QStringList after;
    QString result;
    QString message;  // the start of the message line
};

class RefusedLabels : public DiameterChangeTest, public ::testing::WithParamInterface<RefusalCase> {};

// A label the host refuses is skipped and the run goes on; the result line counts the changed
// labels (or the refused ones, when none changed), and the message line counts the refused
// labels and says why the host refused.
TEST_P(RefusedLabels, AreSkippedCountedAndTold) {
    // Labels 0 and 1 belong to the first bubble and label 2 to the second; moving labels onto a
    // layer that is then locked makes the host refuse their edit. The check list is shown too, to
    // confirm a refusal hides neither window.
    const RefusalCase& c = GetParam();
    Row(0, "A1", "22");
    auto bubbles = std::vector<cad::EntityPtr>{Bubble(0, {"A1"}, {"D19", "D16"}), Bubble(3000, {"A1"}, {"D13"})};
    world.doc()->Layers()->Add("LOCKED");
    for (int i : c.locked) labels_[static_cast<std::size_t>(i)]->setLayer("LOCKED");
    world.doc()->Layers()->Item("LOCKED")->setLock(true);
    auto* checkList = &forms::Forms().Get<Frm철근DIA검사>();
    world.palette->ShowToolForm(*checkList, world.palette->Button("CmdDIA검사"));
    Run(bubbles);
    EXPECT_EQ(Labels(), c.after);
    EXPECT_EQ(Form().Txt결과->text(), c.result);
    EXPECT_THAT(world.palette->Message().toStdString(), ::testing::StartsWith(c.message.toStdString()));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(checkList->isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

// Only the start of the message line is compared, since the rest carries the host's own error
// text.
INSTANTIATE_TEST_SUITE_P(
    Labels, RefusedLabels,
    ::testing::Values(RefusalCase{"one", {0}, {"D19", "D22", "D22"}, " 2개의 철근기호 변경",
                                  "철근기호 1개 변경 못함 (AutoCAD 오류: "},
                      RefusalCase{"all", {0, 1, 2}, {"D19", "D16", "D13"}, " 3개의 철근기호 변경 못함",
                                  "철근기호 3개 변경 못함 (AutoCAD 오류: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A HostBusy fault on the host's Select call aborts the run, yet both windows, the timer, the
// progress bar and OSMODE are restored and a message is shown.
TEST_F(DiameterChangeTest, AFailingHostStillBringsBothWindowsBack) {
    Row(0, "A1", "22");
    auto bubble = Bubble(0, {"A1"}, {"D19"});
    auto& checkList = world.showTool<Frm철근DIA검사>("CmdDIA검사");
    const int osmode = world.doc()->GetVariable("OSMODE").toInt();
    world.host->injectFault("Select", cad::ErrorKind::HostBusy);
    Run({bubble});
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(checkList.isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), osmode);
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

struct QuarterCase {
    const char* name;
    double rotation;
    bool rewritten;
};

class FortyFiveDegrees : public DiameterChangeTest, public ::testing::WithParamInterface<QuarterCase> {};

// A label just above the bubble lies only in the window's first form, whose corner takes the
// 1.5 factor on x.
TEST_P(FortyFiveDegrees, PiOverFourIsComparedInSinglePrecision) {
    // The label at (100, 215) sits just above the radius-200 circle, inside the window only when
    // the mark rotation is below π/4. The rotation is compared in single precision: the double π/4
    // rounds to the same float and is not below it, while 0.7853981 rounds lower.
    Row(0, "A1", "22");
    auto space = world.doc()->ModelSpace();
    auto circle = space->AddCircle({0, 0, 0}, RChange);
    space->AddText("A1", {-40, -20, 0}, 40)->setRotation(GetParam().rotation);
    auto label = space->AddText("D19", {100, 215, 0}, 60);
    Run({circle});
    EXPECT_EQ(label->TextString(), GetParam().rewritten ? QString("D22") : QString("D19"));
}

INSTANTIATE_TEST_SUITE_P(Rotations, FortyFiveDegrees,
                         ::testing::Values(QuarterCase{"hostQuarter", 3.14159265358979323846 / 4, false},
                                           QuarterCase{"belowInSinglePrecision", 0.7853981, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Focus loss trims and upper-cases the mark box, but bubble marks are compared as drawn, so a
// lower-case a1 no longer matches.
TEST_F(DiameterChangeTest, MarkBoxesTakeTheTrimmedUpperCaseForm) {
    Row(0, " a1 ", "22");
    Form().Txt번호_LostFocus(0);
    EXPECT_EQ(Form().Txt번호[0]->text(), QStringLiteral("A1"));
    Run({Bubble(0, {"a1"}, {"D19"})});
    EXPECT_EQ(Labels(), QStringList{"D19"});
    EXPECT_EQ(Form().Txt결과->text(), QStringLiteral("조건에 맞는 철근기호 없음"));
}

struct SizeCase {
    const char* name;
    QString typed;
    int warnings;
    QString kept;
};

class SizeBoxWarnings : public DiameterChangeTest, public ::testing::WithParamInterface<SizeCase> {};

// Each case loses focus once; every warning shares one title, icon and button, and the box keeps
// the entry, trimmed of leading blanks as " 13" shows.
TEST_P(SizeBoxWarnings, WarnButKeepTheSize) {
    const SizeCase& c = GetParam();
    Form().Cbo직경[0]->setEditText(c.typed);
    Form().Cbo직경_LostFocus(0);
    ASSERT_EQ(static_cast<int>(world.dialogs.messages().size()), c.warnings);
    for (const auto& m : world.dialogs.messages()) {
        EXPECT_EQ(m.title, QStringLiteral("입력오류"));
        EXPECT_EQ(m.icon, ui::Icon::Information);
        EXPECT_EQ(m.buttons, ui::Buttons::OK);
    }
    EXPECT_EQ(Form().Cbo직경[0]->currentText(), c.kept);
}

// One digit, three digits, a letter, a leading blank and a two-digit size ending in 7 all warn; 20
// passes although the size list lacks it, and an empty box is not checked.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeBoxWarnings,
                         ::testing::Values(SizeCase{"seven", "7", 1, "7"}, SizeCase{"seventeen", "17", 1, "17"},
                                           SizeCase{"hundred", "100", 1, "100"}, SizeCase{"typedWithItsLetter", "D19", 1, "D19"},
                                           SizeCase{"leadingBlank", " 13", 1, "13"}, SizeCase{"fine", "20", 0, "20"},
                                           SizeCase{"empty", "", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// One message per wrong entry: the box losing the focus again (the message box took it and gave
// it back) says nothing new, a changed entry is looked at afresh.
TEST_F(DiameterChangeTest, AWrongSizeIsToldOnceUntilItChanges) {
    // The second focus loss on the same text adds no message; changing to 19 and back to D19 makes
    // the entry new again, so it warns a second time.
    Form().Cbo직경[0]->setEditText("D19");
    Form().Cbo직경_LostFocus(0);
    Form().Cbo직경_LostFocus(0);
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    EXPECT_EQ(world.dialogs.messages()[0].text,
              QStringLiteral("입력오류입니다.\r\n\r\n철근직경만 입력하세요.\r\n(두 자리 숫자: 10, 13, 16, 19, 22, 25, 29, 32, 35)"));
    Form().Cbo직경[0]->setEditText("19");
    Form().Cbo직경_LostFocus(0);
    Form().Cbo직경[0]->setEditText("D19");
    Form().Cbo직경_LostFocus(0);
    EXPECT_EQ(world.dialogs.messages().size(), 2u);
}

// Every entry is looked at again when the run starts, however it was typed (the box may never
// have lost the focus): a wrong size or a radius that is no number is refused with its message
// before anything is asked, and the drawing keeps its labels.
struct RefusedRun {
    const char* name;
    const char* radius;
    std::vector<std::pair<QString, QString>> rows;
    QString message;
};

class RefusedRuns : public DiameterChangeTest, public ::testing::WithParamInterface<RefusedRun> {};

// Entries go onto a shown form with a pick queued; a refused run must leave that pick unconsumed
// and the form visible.
TEST_P(RefusedRuns, AreToldAndWriteNothing) {
    const RefusedRun& c = GetParam();
    auto bubble = Bubble(0, {"A1"}, {"D19"});
    Form().show();
    Form().Txt원의반지름->setText(QString::fromUtf8(c.radius));
    for (std::size_t i = 0; i < c.rows.size(); ++i) Row(static_cast<int>(i), c.rows[i].first, c.rows[i].second);
    world.script().select({bubble});
    // Counts queued script steps, so the test can tell whether Cmd확인 asked for a selection.
    const std::size_t queued = world.script().pending();
    Form().Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const ui::MessageBoxRequest expected{
        .text = c.message, .title = "입력오류", .icon = ui::Icon::Information, .buttons = ui::Buttons::OK};
    EXPECT_EQ(world.dialogs.messages()[0], expected);
    EXPECT_EQ(world.script().pending(), queued);  // the bubbles were never asked for
    // Drops the unused pick so it cannot feed a later command.
    world.script().clear();
    EXPECT_EQ(Labels(), QStringList{"D19"});
    EXPECT_TRUE(Form().isVisible());
}

const QString kOnlySizes =
    QStringLiteral("입력오류입니다.\r\n\r\n철근직경만 입력하세요.\r\n(두 자리 숫자: 10, 13, 16, 19, 22, 25, 29, 32, 35)");
const QString kCheckSize =
    QStringLiteral("입력오류입니다.\r\n\r\n철근직경을 확인하세요.\r\n(두 자리 숫자: 10, 13, 16, 19, 22, 25, 29, 32, 35)");

// Two wrong rows still give a single message. A size ending in 7 gets the check message rather
// than the letter one, and a radius that is no number or is zero gets its own.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedRuns,
    ::testing::Values(
        RefusedRun{"sizeWithALetter", "200", {{"A1", "D99"}, {"B1", "7"}}, kOnlySizes},
        RefusedRun{"sizeEndingInSeven", "200", {{"A1", "25"}, {"B1", "17"}}, kCheckSize},
        RefusedRun{"radiusNoNumber", "abc", {{"A1", "25"}}, "입력오류입니다.\r\n\r\n철근기호 원의 반지름을 0보다 큰 숫자로 입력하세요."},
        RefusedRun{"radiusZero", "0", {{"A1", "25"}}, "입력오류입니다.\r\n\r\n철근기호 원의 반지름을 0보다 큰 숫자로 입력하세요."}),
    [](const auto& info) { return std::string(info.param.name); });

// A row opens once the row above has both a mark and a size; index 1 gives 13, the second listed
// size.
TEST_F(DiameterChangeTest, RowsOpenOneByOneAndClearClosesThem) {
    auto enabled = [&] {
        QList<bool> e;
        for (int i = 0; i < 5; ++i) e << (Form().Txt번호[i]->isEnabled() && Form().Cbo직경[i]->isEnabled());
        return e;
    };
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false, false, false}));
    Form().Txt번호[0]->setText("A1");
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false, false, false}));
    Form().Cbo직경[0]->setCurrentIndex(1);  // picked from the list
    EXPECT_EQ(Form().Cbo직경[0]->currentText(), QStringLiteral("13"));
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false, false, false}));
    Row(1, "A2", "16");
    Row(2, "A3", "19");
    Row(3, "A4", "22");
    Row(4, "A5", "25");
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true, true}));
    Row(0, "", "");  // emptying a row never closes the next one
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true, true}));
    const QColor window = Form().Txt번호[1]->palette().color(QPalette::Base);

    // Txt결과 and the radius lie outside Clear, so this text must survive it.
    Form().Txt결과->setText("keep");
    Form().CmdClear->click();
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false, false, false}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Form().Txt번호[i]->text().isEmpty());
        EXPECT_TRUE(Form().Cbo직경[i]->currentText().isEmpty());
    }
    // Clear disables rows 1 to 4 again, and their background no longer matches the enabled colour
    // read before.
    EXPECT_NE(Form().Txt번호[1]->palette().color(QPalette::Base), window);
    EXPECT_EQ(Form().Txt결과->text(), QStringLiteral("keep"));
    EXPECT_EQ(Form().Txt원의반지름->text(), QStringLiteral("200"));
}

// An empty pick leaves labels and result alone and deletes the three temporary selection sets a
// run uses.
TEST_F(DiameterChangeTest, AnEmptyPickChangesNothingAndRestoresEverything) {
    const int osmode = world.doc()->GetVariable("OSMODE").toInt();
    Form().Txt결과->setText("before");
    Row(0, "A1", "22");
    Bubble(0, {"A1"}, {"D19"});
    world.script().enter();
    Form().Cmd확인_Click();
    EXPECT_EQ(Labels(), QStringList{"D19"});
    EXPECT_EQ(Form().Txt결과->text(), QStringLiteral("before"));
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), osmode);
    for (const char* set : {"Sel_TEMP", "Sel_TEMP1", "Sel_TEMP2"})
        EXPECT_THROW(world.doc()->SelectionSets()->Item(set), cad::Error) << set;
}

// Centres (0, 0) and (3000, 0): the view runs from 1000 left of and below the first to 6000 right
// of and 1000 above the last, the same rule as in the check-list form.
TEST_F(DiameterChangeTest, TheRunZoomsToThePickedBubbles) {
    Row(0, "A1", "22");
    Run({Bubble(0, {"A1"}, {"D19"}), Bubble(3000, {"A1"}, {"D19"})});
    cad::Point3 low, high;
    world.doc()->viewWindow(low, high);
    EXPECT_EQ(low, (cad::Point3{-1000, -1000, 0}));
    EXPECT_EQ(high, (cad::Point3{9000, 1000, 0}));
}

// Opened while the check list shows, the form takes a caption and sits just below the check list,
// within 15 twips for rounding, and returns there after a run.
TEST_F(DiameterChangeTest, BesideTheCheckListItOpensBelowItAndComesBackThere) {
    auto& checkList = world.showTool<Frm철근DIA검사>("CmdDIA검사");
    ASSERT_TRUE(checkList.isVisible());
    ASSERT_TRUE(CmdDIA변경_Click(world.palette->Button("CmdDIA변경")));
    EXPECT_TRUE(checkList.isVisible());
    EXPECT_EQ(Form().Caption(), QStringLiteral("철근직경변경"));
    EXPECT_NEAR(Form().Top(), checkList.Top() + checkList.Height(), 15);

    Row(0, "A1", "22");
    Run({Bubble(0, {"A1"}, {"D19"})});
    EXPECT_TRUE(checkList.isVisible());
    EXPECT_TRUE(Form().isVisible());
    EXPECT_NEAR(Form().Top(), checkList.Top() + checkList.Height(), 15);
}

// Opened alone, it has no caption, keeps its position through a run and never creates the
// check-list form.
TEST_F(DiameterChangeTest, WithoutTheCheckListItHasNoCaptionAndStaysAtItsButton) {
    ASSERT_TRUE(CmdDIA변경_Click(world.palette->Button("CmdDIA변경")));
    EXPECT_TRUE(Form().Caption().isEmpty());
    const double top = Form().Top();
    Row(0, "A1", "22");
    Run({Bubble(0, {"A1"}, {"D19"})});
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Form().Top(), top);
    EXPECT_EQ(forms::Forms().Find<Frm철근DIA검사>(), nullptr);
}

// Cancel only hides the window, so reopening shows the rows as they were left.
TEST_F(DiameterChangeTest, CancelHidesTheWindowAndKeepsTheRows) {
    ASSERT_TRUE(CmdDIA변경_Click(world.palette->Button("CmdDIA변경")));
    Row(0, "A1", "22");
    Form().Cmd취소->click();
    EXPECT_FALSE(Form().isVisible());
    ASSERT_TRUE(CmdDIA변경_Click(world.palette->Button("CmdDIA변경")));
    EXPECT_EQ(Form().Txt번호[0]->text(), QStringLiteral("A1"));
    EXPECT_EQ(Form().Cbo직경[0]->currentText(), QStringLiteral("22"));
}

// Control arrays are named with their index in brackets, e.g. Txt번호(0); each size box lists the
// nine sizes the warning messages name.
TEST_F(DiameterChangeTest, ControlsCarryTheirNamesAndDesignValues) {
    for (const char* name : {"Txt원의반지름", "Txt번호(0)", "Txt번호(4)", "Cbo직경(0)", "Cbo직경(4)", "CmdClear",
                             "Txt결과", "Cmd확인", "Cmd취소", "Pic도움말", "Img세로그라"})
        EXPECT_NE(Form().findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(Form().Cmd확인->text(), QStringLiteral("철근선택"));
    EXPECT_EQ(Form().Cmd취소->text(), QStringLiteral("취소"));
    QStringList sizes;
    for (int i = 0; i < Form().Cbo직경[2]->count(); ++i) sizes << Form().Cbo직경[2]->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"10", "13", "16", "19", "22", "25", "29", "32", "35"}));
}

}  // namespace
}  // namespace rebar
