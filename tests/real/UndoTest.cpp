// A tool run taken back and made again as a user does it: Ctrl+Z and Ctrl+Y in the host window,
// the Edit menu beside the File menu.

#include "RealProgram.h"

#include "platform/cad/entities/Line.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "platform/cad/view/HostWindow.h"
#include "shell/FrmTolvane.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

namespace realtest {
namespace {

class UndoTest : public RealProgramTest {
protected:
    double raisedZ() const { return cad::entityAs<cad::Line>(made.raisedLine)->StartPoint().z; }
    static void keyInHostWindow(Qt::Key key) {
        QTest::keyClick(hostWindow().commandLine()->entry(), key, Qt::ControlModifier);
    }
};

TEST_F(UndoTest, CtrlZTakesAToolRunBackAndCtrlYMakesItAgain) {
    // The fresh drawing is made before any user acts: a step of its own, ended here.
    drawing()->changeSummary().report();
    setHelp(false);
    const qsizetype shownBefore = commandLineText().size();
    windowAroundEverything();
    endSelection();
    clickPaletteButton(QStringLiteral("Cmd2차원"));
    ASSERT_EQ(raisedZ(), 0);
    ASSERT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));
    // The run is over once its line ("2 lines changed.") stands on the command line.
    const auto summaryLine = [shownBefore] {
        for (const QString& line : commandLineText().mid(shownBefore).split(QLatin1Char('\n')))
            if (line.endsWith(QStringLiteral(" changed."))) return line;
        return QString();
    };
    ASSERT_TRUE(waitFor([&] { return !summaryLine().isEmpty(); })) << commandLineText().toStdString();
    QString summary = summaryLine();
    summary.chop(1);

    keyInHostWindow(Qt::Key_Z);
    EXPECT_EQ(raisedZ(), 5);
    EXPECT_EQ(commandLineText().section(QLatin1Char('\n'), -1), QStringLiteral("Undo: ") + summary);
    keyInHostWindow(Qt::Key_Y);
    EXPECT_EQ(raisedZ(), 0);
    EXPECT_EQ(commandLineText().section(QLatin1Char('\n'), -1), QStringLiteral("Redo: ") + summary);

    // The Edit menu, as a user opens it.
    QMenuBar* bar = hostWindow().menuBar();
    QAction* editAction = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("&Edit")) editAction = a;
    ASSERT_NE(editAction, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editAction).center());
    QMenu* edit = editAction->menu();
    ASSERT_TRUE(waitFor([edit] { return edit->isVisible(); }));
    QStringList items;
    for (QAction* a : edit->actions()) items << a->text() + QLatin1Char('\t') + a->shortcut().toString();
    EXPECT_EQ(items, (QStringList{QStringLiteral("&Undo\tCtrl+Z"), QStringLiteral("&Redo\tCtrl+Y")}));
    QTest::qWait(200);
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-edit-menu.png");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(path, "PNG")) << path.toStdString();
    // Undo from the menu, as a user clicks it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(edit->actions().front()).center());
    EXPECT_TRUE(waitFor([this] { return raisedZ() == 5; }));
    EXPECT_FALSE(edit->isVisible());
}

}  // namespace
}  // namespace realtest
