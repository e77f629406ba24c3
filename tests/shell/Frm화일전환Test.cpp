// The open-drawings switcher under the palette's active-drawing label.

#include "shell/Frm화일전환.h"

#include "support/PaletteWorld.h"

#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// A palette world for switcher tests; deleting the shared switcher both when it is built and when
// it is destroyed keeps one test's window out of the next.
class SwitcherWorld : public testsupport::PaletteWorld {
public:
    explicit SwitcherWorld(testsupport::HostOptions options) : PaletteWorld(options) {
        delete shell::Frm화일전환::Existing();  // each test starts before the first opening
    }
    ~SwitcherWorld() { delete shell::Frm화일전환::Existing(); }

    QLabel& label() { return *palette->Lbl화일전환; }
    // Calls the label's mouse-down handler with the palette, which is what opens or refreshes the
    // switcher in these tests.
    void press() { shell::Lbl화일전환_MouseDown(label(), *palette); }
    // True only when a switcher exists and is visible, so a switcher that was never created counts
    // as not shown.
    static bool switcherShown() {
        shell::Frm화일전환* switcher = shell::Frm화일전환::Existing();
        return switcher != nullptr && switcher->isVisible();
    }
};

// Builds host options with the given number of open drawings and a host version string, "15.0"
// unless another is passed.
testsupport::HostOptions withDrawings(int count, const char* version = "15.0") {
    testsupport::HostOptions options;
    options.documents = count;
    options.version = QString::fromUtf8(version);
    return options;
}

struct LabelCase {
    const char* version;
    int drawings;
    const char* label;  // after the press
};

class SwitcherLabelTest : public ::testing::TestWithParam<LabelCase> {};

// The last drawing is activated before the press, so with three drawings under 14.01 the label
// names Drawing3.dxf; with no drawings nothing is activated and the label stays as it was.
TEST_P(SwitcherLabelTest, OnlyTheLabelChangesAndNothingOpens) {
    const LabelCase& c = GetParam();
    SwitcherWorld world(withDrawings(c.drawings, c.version));
    ASSERT_TRUE(world.load());
    if (c.drawings > 0) world.host->document(c.drawings - 1)->Activate();
    world.label().setText(QStringLiteral("old"));

    world.press();

    EXPECT_EQ(world.label().text(), QString::fromUtf8(c.label));
    EXPECT_FALSE(SwitcherWorld::switcherShown());
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitcherLabelTest,
                         ::testing::Values(LabelCase{"15.0", 0, "old"},              // nothing happens
                                           LabelCase{"15.0", 1, "Drawing1.dxf"},     // the one drawing
                                           LabelCase{"14.01", 3, "Drawing3.dxf"}));  // below 15: the active one

// Three drawings, the first one active, and the switcher already opened by one press, so every
// test below begins with it shown.
class SwitcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.load());
        world.host->document(0)->Activate();
        world.press();
        switcher = shell::Frm화일전환::Existing();
        ASSERT_NE(switcher, nullptr);
    }
    // Selects a row and calls the click handler directly, with no mouse hit-testing involved.
    void clickEntry(int row) {
        switcher->Lst화일목록->setCurrentRow(row);
        switcher->Lst화일목록_Click();
    }

    SwitcherWorld world{withDrawings(3)};
    shell::Frm화일전환* switcher = nullptr;
};

// The press replaces the label text and lists names in document order; a list exactly 720 twips
// tall would give a window 1125 twips tall with Close's top at 770.
TEST_F(SwitcherTest, ThreeDrawingsDropDownUnderThePaletteAsWideAsIt) {
    EXPECT_EQ(world.label().text(), "작업화일전환");
    ASSERT_TRUE(switcher->isVisible());
    QListWidget* list = switcher->Lst화일목록;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "Drawing1.dxf");
    EXPECT_EQ(list->item(1)->text(), "Drawing2.dxf");
    EXPECT_EQ(list->item(2)->text(), "Drawing3.dxf");
    // 240 twips a drawing at least; taller where the font needs it.
    const double listHeight = ui::geometryTwips(list).height();
    EXPECT_GE(listHeight, 720);

    const QRectF under = ui::geometryTwips(world.palette.get());
    const QRectF place = ui::geometryTwips(switcher);
    EXPECT_DOUBLE_EQ(place.left(), under.left());
    EXPECT_DOUBLE_EQ(place.width(), under.width());
    EXPECT_DOUBLE_EQ(place.top(), under.top() + under.height());
    // Close's height + the list + 150, Close 100 above the bottom.
    EXPECT_NEAR(place.height(), 255 + listHeight + 150, 15);
    // (to the nearest pixel: 770 twips is not a whole number of pixels)
    EXPECT_NEAR(ui::geometryTwips(switcher->CmdClose).top(), place.height() - 255 - 100, 7.5);
}

// A single click activates the drawing but leaves the switcher visible, unlike the double click
// below.
TEST_F(SwitcherTest, ClickActivatesThatDrawingAndStaysOpen) {
    clickEntry(1);
    EXPECT_EQ(world.host->activeDocument(), world.host->document(1));
    EXPECT_TRUE(switcher->isVisible());
}

// A real mouse click on the third row's rectangle reaches the same activation as calling the
// handler directly.
TEST_F(SwitcherTest, MouseClickOnAnEntryActivatesIt) {
    QListWidget* list = switcher->Lst화일목록;
    const QRect entry = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    EXPECT_EQ(world.host->activeDocument(), world.host->document(2));
}

TEST_F(SwitcherTest, DoubleClickActivatesAndHides) {
    switcher->Lst화일목록->setCurrentRow(2);
    switcher->Lst화일목록_DblClick();
    EXPECT_EQ(world.host->activeDocument(), world.host->document(2));
    EXPECT_FALSE(switcher->isVisible());
}

// Both paths only hide the switcher: the same object is shown again by the next press.
TEST_F(SwitcherTest, ListLosingTheFocusOrCloseHides) {
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(switcher->Lst화일목록, &out);
    EXPECT_FALSE(switcher->isVisible());

    world.press();
    ASSERT_TRUE(switcher->isVisible());
    switcher->CmdClose->click();
    EXPECT_FALSE(switcher->isVisible());
}

// A press while the switcher is shown does not rebuild it, so a fourth drawing added in the
// meantime is not listed.
TEST_F(SwitcherTest, PressWhileOpenKeepsTheListAsItIs) {
    world.host->addDocument();
    world.press();
    EXPECT_TRUE(switcher->isVisible());
    EXPECT_EQ(switcher->Lst화일목록->count(), 3);
}

// After hiding, the next press rebuilds the list from the host's current drawings: closing
// Drawing1 leaves two, listed from Drawing2, and they need at least 2 × 240 = 480 twips.
TEST_F(SwitcherTest, ReopeningRebuildsTheList) {
    switcher->CmdClose_Click();
    world.host->closeDocument(0);
    world.host->document(0)->Activate();
    world.press();
    ASSERT_EQ(switcher->Lst화일목록->count(), 2);
    EXPECT_EQ(switcher->Lst화일목록->item(0)->text(), "Drawing2.dxf");
    EXPECT_GE(ui::geometryTwips(switcher->Lst화일목록).height(), 480);
}

// Each entry carries its full name as a tooltip, and the list is sized so that both rows fit whole
// with no scroll bars.
TEST(Switcher, TwoDrawingsShowBothNamesWholeWithoutScrollBars) {
    SwitcherWorld world(withDrawings(2));
    ASSERT_TRUE(world.load());
    world.host->document(0)->Activate();
    world.press();
    QListWidget* list = shell::Frm화일전환::Existing()->Lst화일목록;
    ASSERT_EQ(list->count(), 2);
    for (int row = 0; row < 2; ++row) {
        const QRect entry = list->visualItemRect(list->item(row));
        // Each row stands whole within the list's height (a long name is shortened, not cut).
        EXPECT_GE(entry.top(), 0) << row;
        EXPECT_LE(entry.bottom(), list->viewport()->rect().bottom()) << row;
        EXPECT_GE(entry.height(), list->fontMetrics().height()) << row;
        EXPECT_EQ(list->item(row)->toolTip(), list->item(row)->text());
    }
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

// The list still holds the closed third drawing; clicking it hides the switcher, leaves the first
// drawing active and shows no message box.
TEST_F(SwitcherTest, DrawingClosedMeanwhileHidesTheSwitcherWithoutActivating) {
    world.host->closeDocument(2);
    world.host->document(0)->Activate();
    clickEntry(2);
    EXPECT_FALSE(switcher->isVisible());
    EXPECT_EQ(world.host->activeDocument(), world.host->document(0));
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// With the timer off and the host closed, a click on an entry ends in the palette's handling: the
// timer is on again and a message is recorded on the palette.
TEST_F(SwitcherTest, HostGoneAtAClickEndsInThePalettesGuard) {
    world.palette->SetTimer1Enabled(false);
    world.host->close();
    QListWidget* list = switcher->Lst화일목록;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->Message().isEmpty());
}

}  // namespace
