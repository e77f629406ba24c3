// The palette's Tab repeat when the tool it runs refuses its entries: the box that says so takes
// the Tab's release, and the Tab counts as let go all the same.

#include "RealProgram.h"

#include "forms/ToolForm.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/ui/QtDialogs.h"
#include "shell/FrmTolvane.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace realtest {
namespace {

class TabRepeat : public RealProgramTest {
protected:
    // A key pressed in the host window and let go a moment later: the palette polls the keys,
    // so a key it is to see stays down over a few of its ticks.
    static void press(Qt::Key key) {
        QTest::keyPress(hostWindow().windowHandle(), key);
        QTest::qWait(100);
        QTest::keyRelease(hostWindow().windowHandle(), key);
    }
};

// DIA 변경 shown with no bubble radius; Tab in the drawing runs it, and its 입력오류 box opens
// while the Tab is still down. Once the box is answered, Escape in the drawing runs nothing
// and, after the window's 취소, neither does Enter.
TEST_F(TabRepeat, ABoxRaisedByTheRepeatLeavesTheTabLetGo) {
    ui::QtDialogs real;
    const ui::ScopedDialogs shown(real);
    ASSERT_TRUE(palette().ChkTab->isChecked());
    setHelp(true);
    clickPaletteButton(QStringLiteral("CmdDIA변경"));
    forms::ToolForm* form = currentToolForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->FormName(), QStringLiteral("Frm철근DIA변경"));
    // Without a caption it has no title bar to wait for.
    ASSERT_TRUE(waitFor([form] { return form->isVisible(); }));
    QTest::qWait(300);
    auto* radius = form->findChild<QLineEdit*>(QStringLiteral("Txt원의반지름"));
    ASSERT_NE(radius, nullptr);
    radius->clear();

    // Every box is answered with Enter; the first gets the Tab's release meanwhile, as the key
    // comes up while the box stands in front.
    QStringList boxes;
    ModalUser user(1 << 30);
    user.then([&boxes] {
        if (auto* box = modalInFront<QMessageBox>(); box != nullptr && box->isVisible()) {
            boxes << box->windowTitle();
            if (boxes.size() == 1) QTest::keyRelease(hostWindow().windowHandle(), Qt::Key_Tab);
            QTest::keyClick(box, Qt::Key_Return);
        }
        return false;
    });

    hostWindow().activateWindow();
    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == &hostWindow(); }));
    QTest::keyPress(hostWindow().windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&boxes] { return !boxes.isEmpty() && modalInFront<QWidget>() == nullptr; }));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("입력오류")});
    EXPECT_TRUE(form->isVisible());

    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == &hostWindow(); }));
    press(Qt::Key_Escape);
    QTest::qWait(500);
    EXPECT_EQ(boxes.size(), 1) << "Escape ran the tool again";

    QTest::mouseClick(form->Cmd취소, Qt::LeftButton);
    ASSERT_TRUE(waitFor([form] { return !form->isVisible(); }));
    ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == &hostWindow(); }));
    for (int i = 0; i < 2; ++i) {
        press(Qt::Key_Return);
        QTest::qWait(400);
    }
    EXPECT_FALSE(form->isVisible()) << "Enter brought the window back";
    EXPECT_EQ(boxes.size(), 1);

    // A Tab pressed now still brings the window back, as the repeat does.
    press(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([form] { return form->isVisible(); }, 3000));
}

}  // namespace
}  // namespace realtest
