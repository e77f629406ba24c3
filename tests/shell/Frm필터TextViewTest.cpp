// The shared text list window: its one instance, its text, and its layout on resize.

#include "shell/Frm필터TextView.h"

#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using shell::Frm필터TextView;

// Fixture that sets the twip scale to 15 twips per pixel in both directions, so every twip size
// checked below is a whole number of pixels, and deletes any window left by an earlier test so
// Instance() starts fresh.
class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setTwipsPerPixel(15, 15);
        // Existing() returns the shared window without creating one, and deleting a null pointer
        // does nothing, so this works whether or not a window is left over.
        delete Frm필터TextView::Existing();
    }
    void TearDown() override {
        delete Frm필터TextView::Existing();
        processDeletes();
        ui::clearTwipsPerPixel();
    }
    // Runs pending deleteLater() requests now, so a window closed through its Close button is
    // actually destroyed before the test looks at it.
    static void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Instance() creates the window on the first call without showing it and returns that same object
// on later calls, while Existing() reports it only once it has been created.
TEST_F(TextViewTest, FirstUseCreatesOneHiddenWindow) {
    EXPECT_EQ(Frm필터TextView::Existing(), nullptr);
    Frm필터TextView& window = Frm필터TextView::Instance();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "글자 보기");
    EXPECT_EQ(&Frm필터TextView::Instance(), &window);
    EXPECT_EQ(Frm필터TextView::Existing(), &window);
    EXPECT_EQ(window.Txt창->objectName(), "Txt창");
}

TEST_F(TextViewTest, LinesAppendedWithCarriageReturnAndLineFeedReadBackSo) {
    Frm필터TextView& window = Frm필터TextView::Instance();
    // Appending means reading Text() and setting the whole text back; the check shows that "\r\n"
    // and tabs come back unchanged after two round trips.
    window.SetText(window.Text() + QStringLiteral("D13\r\n"));
    window.SetText(window.Text() + QStringLiteral("1.5\t2.5\r\n"));
    EXPECT_EQ(window.Text(), "D13\r\n1.5\t2.5\r\n");
}

TEST_F(TextViewTest, ClearEmptiesButKeepsTheWindowOpen) {
    Frm필터TextView& window = Frm필터TextView::Instance();
    window.SetText(QStringLiteral("A\r\n"));
    window.show();
    window.CmdClear->click();
    EXPECT_EQ(window.Text(), "");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Frm필터TextView::Existing(), &window);
}

// Close clears Existing() at once, but the object lives until deferred deletes run; the next
// Instance() then builds a new window that is hidden and empty.
TEST_F(TextViewTest, CloseDestroysItAndTheNextUseStartsEmpty) {
    QPointer<Frm필터TextView> first = &Frm필터TextView::Instance();
    first->SetText(QStringLiteral("A\r\n"));
    first->show();

    first->CmdClose->click();

    EXPECT_EQ(Frm필터TextView::Existing(), nullptr);
    processDeletes();
    EXPECT_TRUE(first.isNull());
    Frm필터TextView& next = Frm필터TextView::Instance();
    EXPECT_EQ(next.Text(), "");
    EXPECT_FALSE(next.isVisible());
}

TEST_F(TextViewTest, WidthCanBeSetInTwips) {
    Frm필터TextView& window = Frm필터TextView::Instance();
    window.show();
    // At 15 twips per pixel, 6000 twips is 400 pixels; the text box is 225 twips narrower, giving
    // 5775.
    window.SetWidthTwips(6000);
    EXPECT_DOUBLE_EQ(window.WidthTwips(), 6000);
    EXPECT_DOUBLE_EQ(ui::geometryTwips(window.Txt창).width(), 6000 - 225);
}

struct ResizeCase {
    double width;
    double height;
};

class TextViewResizeTest : public TextViewTest, public ::testing::WithParamInterface<ResizeCase> {};

// For each size, both buttons' tops sit 870 twips above the bottom, Clear starts 60 from the left,
// and Close is 1095 wide and ends 180 from the right; the box is 225 narrower and 1095 shorter
// than the window, never below zero, e.g. 3885×5820 puts Close at 2610 and gives a 3660×4725 box.
TEST_P(TextViewResizeTest, ButtonsStayAtTheBottomAndTheBoxFillsTheRest) {
    const ResizeCase& c = GetParam();
    Frm필터TextView& window = Frm필터TextView::Instance();
    window.show();

    ui::setGeometryTwips(&window, {300, 300, c.width, c.height});

    const QRectF outer = ui::geometryTwips(&window);
    ASSERT_DOUBLE_EQ(outer.width(), c.width);
    ASSERT_DOUBLE_EQ(outer.height(), c.height);
    const QRectF clear = ui::geometryTwips(window.CmdClear);
    const QRectF close = ui::geometryTwips(window.CmdClose);
    const QRectF box = ui::geometryTwips(window.Txt창);
    EXPECT_DOUBLE_EQ(clear.left(), 60);
    EXPECT_DOUBLE_EQ(clear.top(), c.height - 870);
    EXPECT_DOUBLE_EQ(close.left(), c.width - 1095 - 180);
    EXPECT_DOUBLE_EQ(close.top(), c.height - 870);
    EXPECT_DOUBLE_EQ(close.width(), 1095);
    EXPECT_DOUBLE_EQ(box.width(), std::max(0.0, c.width - 225));
    EXPECT_DOUBLE_EQ(box.height(), std::max(0.0, c.height - 1095));
}

// In the 1800×900 case the width still leaves 1575 twips, but 900 − 1095 is negative, so only the
// box height is clamped to zero.
INSTANTIATE_TEST_SUITE_P(Sizes, TextViewResizeTest,
                         ::testing::Values(ResizeCase{3885, 5820}, ResizeCase{6000, 5820}, ResizeCase{4500, 3000},
                                           // smaller than the margins: the box keeps no size
                                           ResizeCase{1800, 900}));

}  // namespace
