// Keys in the host window as a user presses them, wherever the keyboard focus stands in it:
// Enter, Space and Escape answer a waiting selection, Ctrl+S saves, F1 shows the help; the
// palette's drawing label and message line follow the host's active drawing.

#include "RealProgram.h"

#include "forms/PaletteAccess.h"
#include "forms/ToolForm.h"
#include "platform/cad/Block.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryDocuments.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/InteractiveInput.h"
#include "shell/FrmTolvane.h"
#include "shell/MessageLine.h"

#include <QAction>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QWindow>

namespace realtest {
namespace {

// Where the keyboard focus stands in the host window when the key comes.
enum class Focus { LayoutTabs, Nowhere };

struct KeyCase {
    const char* name;
    Qt::Key key;
    Focus focus;
    bool flattened;  // Enter and Space end the selection, Escape cancels the tool
};

// The message box shows all of its text in a legible font, with nothing scrolled away and
// without reaching over the palette's other controls.
void ExpectShownWhole(const QPlainTextEdit& box) {
    EXPECT_EQ(box.verticalScrollBar()->maximum(), 0) << box.toPlainText().toStdString();
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    QTextCursor start(box.document());
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    EXPECT_GE(box.cursorRect(start).top(), 0);
    EXPECT_LE(box.cursorRect(end).bottom(), box.viewport()->height()) << box.toPlainText().toStdString();
    EXPECT_GE(QFontInfo(box.font()).pixelSize(), shell::SmallestMessagePixels);
    for (const QWidget* other : box.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != &box && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(box.geometry())) << other->objectName().toStdString();
        }
    }
}

class HostWindowKeys : public RealProgramTest {
protected:
    // The key goes to the window as the window system delivers it: to whatever has the focus.
    static void pressInHostWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(hostWindow().windowHandle(), key, modifiers);
    }
    // The host window in front with the keyboard focus where the case puts it, not in the
    // command line's entry.
    static void putFocus(Focus focus) {
        hostWindow().activateWindow();
        if (focus == Focus::LayoutTabs)
            hostWindow().layoutTabs()->setFocus(Qt::OtherFocusReason);
        else if (QWidget* focused = hostWindow().focusWidget())
            focused->clearFocus();
        ASSERT_FALSE(hostWindow().commandLine()->entry()->hasFocus());
    }
    // The palette's drawing label in full (a long name is shortened on the label itself).
    static QString drawingLabel() {
        const QLabel* label = palette().Lbl화일전환;
        return label->toolTip().isEmpty() ? label->text() : label->toolTip();
    }
};

class HostKeys : public HostWindowKeys, public ::testing::WithParamInterface<KeyCase> {
protected:
    bool flattened() const { return cad::entityAs<cad::Line>(made.raisedLine)->StartPoint().z == 0; }
};

class TypedAnswers : public HostWindowKeys, public ::testing::WithParamInterface<Focus> {};

TEST_P(HostKeys, AnswerTheSelectionWhereverTheFocusIs) {
    const KeyCase& c = GetParam();
    setHelp(false);
    windowAroundEverything();
    user().then([focus = c.focus, key = c.key] {
        putFocus(focus);
        pressInHostWindow(key);
    });
    clickPaletteButton(QStringLiteral("Cmd2차원"));

    EXPECT_EQ(user().stepsLeft(), 0u);
    EXPECT_TRUE(waitFor([] { return hostWindow().input().pending() == nullptr; }, 3000));
    EXPECT_EQ(flattened(), c.flattened);
    EXPECT_TRUE(dialogs().messages().empty());
    EXPECT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));
}

INSTANTIATE_TEST_SUITE_P(Keys, HostKeys,
                         ::testing::Values(KeyCase{"EnterAtTheTabs", Qt::Key_Return, Focus::LayoutTabs, true},
                                           KeyCase{"SpaceAtTheTabs", Qt::Key_Space, Focus::LayoutTabs, true},
                                           KeyCase{"EscapeAtTheTabs", Qt::Key_Escape, Focus::LayoutTabs, false},
                                           KeyCase{"EnterWithNoFocus", Qt::Key_Return, Focus::Nowhere, true},
                                           KeyCase{"EscapeWithNoFocus", Qt::Key_Escape, Focus::Nowhere, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What is typed in the host window reaches the command line wherever the keyboard focus stands
// in it (after a pick the drawing had it): coordinates typed, mistyped and mended with
// Backspace answer a point prompt; Enter with nothing typed is the user's empty answer.
TEST_P(TypedAnswers, ReachTheCommandLineWhereverTheFocusIs) {
    const Focus focus = GetParam();
    const auto focusAndType = [focus](const char* typed) {
        return [focus, typed] {
            putFocus(focus);
            for (const char* c = typed; *c; ++c) {
                if (*c == '\b')
                    pressInHostWindow(Qt::Key_Backspace);
                else
                    QTest::keyClick(hostWindow().windowHandle(), *c);
            }
            pressInHostWindow(Qt::Key_Return);
        };
    };
    user().then(focusAndType("7500,30001\b"));
    EXPECT_EQ(drawing()->Utility()->GetPoint(QStringLiteral("Table point: ")), (cad::Point3{7500, 3000, 0}));
    EXPECT_EQ(hostWindow().commandLine()->entry()->text(), QString());

    user().then(focusAndType(""));
    try {
        drawing()->Utility()->GetPoint(QStringLiteral("Table point: "));
        ADD_FAILURE() << "Enter with nothing typed gave a point";
    } catch (const cad::Error& e) {
        EXPECT_EQ(e.kind(), cad::ErrorKind::NoInput);
    }
    EXPECT_EQ(user().stepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Focus, TypedAnswers, ::testing::Values(Focus::LayoutTabs, Focus::Nowhere),
                         [](const auto& info) {
                             return std::string(info.param == Focus::LayoutTabs ? "AtTheTabs" : "WithNoFocus");
                         });

// At "Select objects:" a window over everything takes the circle alone through the circle
// filter: the command line says so, only the circle is drawn highlighted, and not after the run.
TEST_F(HostWindowKeys, ASelectionShowsWhatTheFilterTakes) {
    setHelp(false);
    const qsizetype shownBefore = commandLineText().size();
    std::vector<cad::EntityPtr> whileSelecting;
    windowAroundEverything();
    user().then([&whileSelecting] {
        whileSelecting = hostWindow().view()->selectionMarks();
        QTest::qWait(300);
        const QString shot = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-selection-count.png");
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shot, "PNG")) << shot.toStdString();
        // A right click ends the selection.
        QWidget* view = hostWindow().view();
        QTest::mouseClick(view, Qt::RightButton, {}, hostWindow().view()->transform().toPixels({700, 400, 0}).toPoint());
    });
    clickPaletteButton(QStringLiteral("Cmd필터Circle"));

    EXPECT_EQ(user().stepsLeft(), 0u);
    EXPECT_EQ(whileSelecting, std::vector<cad::EntityPtr>{made.circle});
    // The window holds all eight entities of the drawing.
    EXPECT_TRUE(commandLineText().mid(shownBefore).contains(QStringLiteral("8 found, 7 filtered out")))
        << commandLineText().mid(shownBefore).toStdString();
    EXPECT_TRUE(waitFor([] { return hostWindow().view()->selectionMarks().empty(); }));
}

TEST_F(HostWindowKeys, CtrlSSavesAndTheFileMenuShowsItsShortcuts) {
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-ctrl-s.dxf");
    QFile::remove(path);
    QString error;
    ASSERT_TRUE(hostWindow().saveDrawingAs(path, &error)) << error.toStdString();
    drawing()->ModelSpace()->AddText(QStringLiteral("SAVED-BY-CTRL-S"), {0, 0, 0}, 5);
    hostWindow().activateWindow();
    ASSERT_TRUE(waitFor([] { return QGuiApplication::focusWindow() == hostWindow().windowHandle(); }));

    pressInHostWindow(Qt::Key_S, Qt::ControlModifier);

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("SAVED-BY-CTRL-S"));

    QMenuBar* bar = hostWindow().menuBar();
    QMenu* file = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("&File")) file = a->menu();
    ASSERT_NE(file, nullptr);
    QStringList shortcuts;
    for (QAction* a : file->actions())
        if (!a->shortcut().isEmpty()) shortcuts << a->text() + QLatin1Char('\t') + a->shortcut().toString();
    EXPECT_EQ(shortcuts, (QStringList{QStringLiteral("&New\tCtrl+N"), QStringLiteral("&Open...\tCtrl+O"),
                                      QStringLiteral("&Save\tCtrl+S")}));
    // The palette's label follows the name the drawing was saved under.
    EXPECT_TRUE(waitFor([] { return drawingLabel() == QStringLiteral("real-ctrl-s.dxf"); }))
        << drawingLabel().toStdString();
}

TEST_F(HostWindowKeys, F1ShowsTheHostsCommandsAndItsGuide) {
    hostWindow().activateWindow();
    ASSERT_TRUE(waitFor([] { return QGuiApplication::focusWindow() == hostWindow().windowHandle(); }));
    pressInHostWindow(Qt::Key_F1);
    auto* help = hostWindow().findChild<QWidget*>(QStringLiteral("HostHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(waitFor([help] { return help->isVisible(); }));
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    for (const char* expected : {"OSMODE", "REDO", "Ctrl+S", "Picking objects", "Object snaps"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // Framed whole over the host's drawing: below its menus, clear of the palette that stays
    // on top beside it.
    EXPECT_TRUE(waitFor([help] { return framed(*help); }));
    QTest::qWait(200);
    const QRect frame = help->frameGeometry();
    EXPECT_TRUE(workArea().contains(frame));
    EXPECT_FALSE(frame.intersects(palette().frameGeometry()));
    EXPECT_GT(frame.top(), hostWindow().menuBar()->mapToGlobal(QPoint(0, hostWindow().menuBar()->height())).y());
    const QString shot = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-host-help.png");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shot, "PNG")) << shot.toStdString();
    // Escape closes it.
    help->activateWindow();
    ASSERT_TRUE(waitFor([help] { return QGuiApplication::focusWindow() == help->windowHandle(); }));
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor([help] { return !help->isVisible(); }, 3000));
    help->close();
}

// After the last drawing is closed the palette names no drawing and shows no result of it, and
// a tool says in its own words that none is open before it asks anything, whole in the message
// box; a new drawing is named as the DXF it is.
TEST_F(HostWindowKeys, WithNoDrawingOpenTheLabelIsEmptyAndAToolSaysSo) {
    setHelp(false);
    hostWindow().newDrawing();
    EXPECT_TRUE(drawing()->Name().endsWith(QStringLiteral(".dxf"))) << drawing()->Name().toStdString();
    palette().SetMessage(QStringLiteral("합 = 12,000"));
    while (program().host()->documentCount() > 0) program().host()->closeDocument(0);
    hostWindow().refresh();
    EXPECT_TRUE(waitFor([] { return drawingLabel().isEmpty(); })) << drawingLabel().toStdString();
    EXPECT_EQ(palette().Message(), QString());
    const qsizetype shownBefore = commandLineText().size();
    clickPaletteButton(QStringLiteral("Cmd2차원"));
    EXPECT_TRUE(waitFor([] { return palette().Message() == QStringLiteral("AutoCAD 오류: 열린 도면이 없습니다."); }))
        << palette().Message().toStdString();
    EXPECT_EQ(hostWindow().input().pending(), nullptr);
    EXPECT_EQ(commandLineText().size(), shownBefore);
    QTest::qWait(200);
    ExpectShownWhole(*palette().Txt메세지);
    const QString shot = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-no-drawing.png");
    EXPECT_TRUE(palette().grab().save(shot, "PNG")) << shot.toStdString();
    EXPECT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));

    // The tests that follow work in a drawing again.
    hostWindow().newDrawing();
    EXPECT_TRUE(waitFor([] { return !drawingLabel().isEmpty(); }));
}

// The palette names the drawing in one form, its name: as the program started, and when a tool
// window opens and the palette attaches to the host again.
TEST_F(HostWindowKeys, TheDrawingLabelKeepsItsFormWhenAToolWindowOpens) {
    const QString name = drawing()->Name();
    EXPECT_EQ(drawingLabel(), name);
    setHelp(true);
    clickPaletteButton(QStringLiteral("Cmd글자크기"));
    ASSERT_TRUE(waitFor([] { return currentToolForm() != nullptr && currentToolForm()->isVisible(); }));
    EXPECT_EQ(drawingLabel(), name);
}

// A switch to another drawing brings its name onto the palette and clears the last result,
// which belonged to the drawing left; back again, the first drawing's name returns.
TEST_F(HostWindowKeys, ThePalettesLabelsFollowASwitchOfDrawing) {
    const auto first = drawing();
    const QString firstName = first->Name();
    palette().SetMessage(QStringLiteral("합 = 12,000"));
    hostWindow().newDrawing();
    const auto second = drawing();
    ASSERT_NE(second, first);
    EXPECT_TRUE(waitFor([&] { return drawingLabel() == second->Name(); })) << drawingLabel().toStdString();
    EXPECT_EQ(palette().Message(), QString());

    program().host()->state()->documents->activate(first.get());
    hostWindow().refresh();
    EXPECT_TRUE(waitFor([&] { return drawingLabel() == firstName; }));
    for (int i = 0; i < program().host()->documentCount(); ++i)
        if (program().host()->document(i) == second) program().host()->closeDocument(i);
    hostWindow().refresh();
    EXPECT_EQ(drawing(), first);
}

}  // namespace
}  // namespace realtest
