// The palette's message line under a real window manager: a stop line too long for the box even
// in its smallest font is read whole in a taller box, the controls under it stay clear of it and
// inside the window, and the framed window stays on the work area while it docks beside the host.

#include "RealProgram.h"

#include "forms/HandlerGuard.h"
#include "platform/cad/Error.h"
#include "shell/FrmTolvane.h"
#include "shell/MessageLine.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

namespace realtest {
namespace {

class PaletteMessageLine : public RealProgramTest {
protected:
    // Every line of the box's text stands inside the box's viewport, nothing scrolled away.
    static bool shownWhole() {
        const QPlainTextEdit& box = *palette().Txt메세지;
        QTextCursor end(box.document());
        end.movePosition(QTextCursor::End);
        return box.verticalScrollBar()->maximum() == 0 && box.cursorRect(QTextCursor(box.document())).top() >= 0 &&
               box.cursorRect(end).bottom() <= box.viewport()->height();
    }
    // The buttons under the box are clear of it, inside the window and under the box.
    static void expectButtonsClear() {
        const QRect box = palette().Txt메세지->geometry();
        for (const QWidget* button : {static_cast<QWidget*>(palette().CmdAbout), static_cast<QWidget*>(palette().CmdUpdate),
                                      static_cast<QWidget*>(palette().PicWeb)}) {
            const std::string name = button->objectName().toStdString();
            EXPECT_GT(button->y(), box.bottom()) << name;
            EXPECT_LE(button->geometry().bottom(), palette().height()) << name;
            EXPECT_TRUE(button->isVisible()) << name;
        }
    }
};

TEST_F(PaletteMessageLine, ArcCopysStopLineIsReadWholeAndThePaletteStaysInOrder) {
    ASSERT_TRUE(waitFor([] { return framed(palette()); }));
    const QRect designed = palette().frameGeometry();

    // What Arc Copy tells when the host refuses a copy on a locked layer.
    const QString line = forms::WithFailureLine(
        QStringLiteral("원호 복사 중단: 복사본 1개는 남아 있음"),
        std::make_exception_ptr(cad::Error(cad::ErrorKind::InvalidInput, QStringLiteral("On locked layer"))));
    forms::ReportFailure(line);
    EXPECT_EQ(palette().Message(), line);
    // Several ticks of the polling loop: docking beside the host keeps the taller window as it is.
    QTest::qWait(300);
    EXPECT_TRUE(shownWhole()) << line.toStdString();
    EXPECT_GE(QFontInfo(palette().Txt메세지->font()).pixelSize(), shell::SmallestMessagePixels);
    EXPECT_GT(palette().frameGeometry().height(), designed.height());
    expectButtonsClear();
    EXPECT_TRUE(workArea().contains(palette().frameGeometry()))
        << "frame " << palette().frameGeometry().top() << ".." << palette().frameGeometry().bottom();
    EXPECT_TRUE(commandLineText().contains(line));
    screenshot(QStringLiteral("long-message"));

    // The next result that fits brings the designed palette back.
    palette().SetMessage(QStringLiteral(" 3개 삭제"));
    QTest::qWait(300);
    EXPECT_TRUE(shownWhole());
    EXPECT_EQ(palette().frameGeometry(), designed);
    expectButtonsClear();
    screenshot(QStringLiteral("short-message"));
}

}  // namespace
}  // namespace realtest
