// The program as it runs on a desktop without a CAD program: the built-in host opens the
// sample drawing, the palette starts beside it, and a text tool changes the drawing.

#include "RebarSample.h"
#include "support/ScreenUser.h"

#include "app/Program.h"
#include "forms/ToolForms.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Cad.h"
#include "platform/cad/Running.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/desktop/QtDesktop.h"
#include "platform/ui/DialogRecorder.h"
#include "shell/FrmTolvane.h"
#include "shell/Main.h"
#include "geometry/frm좌표값.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "text/Frm글자크기.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace {

using cad::Point3;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetHost();
        host::OverrideProgramFolder(folder.path());
        program = std::make_unique<app::Program>(app::Program::Options{
            .drawing = apptest::samplePath(),
            .instanceKey = QStringLiteral("tolvane-test-") + QUuid::createUuid().toString(QUuid::Id128)});
        program->start();
        palette = shell::PaletteInstance();
        window = program->hostWindow();
    }
    void TearDown() override {
        program.reset();
        host::OverrideProgramFolder(QString());
    }

    QPoint at(const Point3& p) { return window->view()->transform().toPixels(p).toPoint(); }

    std::shared_ptr<cad::Text> textReading(const QString& content) {
        for (const auto& e : program->host()->activeDocument()->modelSpaceEntities())
            if (auto t = cad::entityAs<cad::Text>(e); t && t->TextString() == content) return t;
        return nullptr;
    }

    QTemporaryDir folder;
    ui::DialogRecorder dialogs;
    ui::ScopedDialogs installed{dialogs};
    std::unique_ptr<app::Program> program;
    shell::FrmTolvane* palette = nullptr;
    cad::view::HostWindow* window = nullptr;
};

TEST_F(ProgramTest, ThePaletteAttachesToTheBuiltInHostOnTheSampleDrawing) {
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(program->host()->activeDocument()->Name(), QStringLiteral("rebar-sample.dxf"));
    // The palette found the host window by its title and retitled it, and found its command line.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sarnet Pinmarks - [rebar-sample.dxf]"));
    EXPECT_EQ(program->host()->Caption(), window->windowTitle());
    EXPECT_EQ(host::Host().AcadWindow, program->desktop().hWnd(window));
    ASSERT_NE(host::Host().TextWindow, desktop::NoWindow);
    EXPECT_EQ(program->desktop().GetWindowText(host::Host().TextWindow), QStringLiteral("Headlands"));
    EXPECT_EQ(palette->TxtScale->text(), QStringLiteral("20"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ProgramTest, ATextToolChangesPickedTextsAndTheSavedDrawingHoldsTheChange) {
    ASSERT_NE(palette, nullptr);
    auto& form = forms::Forms().Get<text::Frm글자크기>();
    palette->ShowToolForm(form, palette->Button(QStringLiteral("Cmd글자크기")));
    // The Escapes the palette posted to the command line arrive before the user goes on.
    QCoreApplication::processEvents();
    form.Txt글자크기->setText(QStringLiteral("200"));
    form.Opt글자높이->setChecked(true);

    // The user zooms to bubble A1, drags a window (to the right, starting on empty space)
    // around its label and details, and ends the selection with a right click.
    const Point3 c = apptest::kBubbleA1;
    program->host()->ZoomWindow({c.x - 500, c.y - 1000, 0}, {c.x + 3000, c.y + 1000, 0});
    viewtest::ScreenUser user(window->input());
    user.then([&] {
            QTest::mousePress(window->view(), Qt::LeftButton, {}, at({c.x + 250, c.y - 300, 0}));
            QTest::mouseRelease(window->view(), Qt::LeftButton, {}, at({c.x + 2650, c.y + 250, 0}));
        })
        .then([&] {
            QTest::mouseClick(window->view(), Qt::RightButton, {}, at({c.x, c.y + 1000, 0}));
        });
    form.Cmd확인_Click();
    EXPECT_EQ(user.stepsLeft(), 0u);

    for (const char* changed : {"D13", "L=2800", "N=30"})
        EXPECT_DOUBLE_EQ(textReading(QString::fromUtf8(changed))->Height(), 200) << changed;
    EXPECT_DOUBLE_EQ(textReading(QStringLiteral("A1"))->Height(), apptest::kMarkHeight);
    EXPECT_DOUBLE_EQ(textReading(QStringLiteral("D16"))->Height(), apptest::kMarkHeight);
    EXPECT_TRUE(palette->Timer1Enabled());

    const QString saved = folder.filePath(QStringLiteral("changed.dxf"));
    ASSERT_TRUE(window->saveDrawingAs(saved));
    const cad::dxf::DxfDrawing drawing = cad::dxf::readDxf(saved);
    // Every text's heights, in drawing order: B2 carries a label "D13" of its own, untouched.
    std::map<QString, std::vector<double>> heights;
    for (const auto& e : drawing.entities)
        if (const auto* t = std::get_if<cad::dxf::DxfText>(&e.geometry)) heights[t->text].push_back(t->height);
    EXPECT_THAT(heights[QStringLiteral("D13")], ::testing::ElementsAre(200, apptest::kMarkHeight));
    EXPECT_THAT(heights[QStringLiteral("L=2800")], ::testing::ElementsAre(200));
    EXPECT_THAT(heights[QStringLiteral("N=30")], ::testing::ElementsAre(200));
    EXPECT_THAT(heights[QStringLiteral("A1")], ::testing::ElementsAre(apptest::kMarkHeight));
    EXPECT_THAT(heights[QStringLiteral("벽체 배근도")], ::testing::ElementsAre(300));
}

// Writes palette-beside-host.png into the build folder.
TEST_F(ProgramTest, ThePaletteDocksBesideTheHostWindow) {
    ASSERT_NE(palette, nullptr);
    shell::FrmTolvane::SetCheckValue(palette->Chk자동위치, 1);
    ASSERT_TRUE(program->desktop().AppActivate(window->windowTitle()));
    // The polling timer docks the palette at the host's right edge within two ticks.
    for (int i = 0; i < 3; ++i) palette->Timer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(palette->frameGeometry().left(), window->frameGeometry().right() + 1);
    EXPECT_EQ(palette->frameGeometry().top(), window->frameGeometry().top());

    const QRect both = window->frameGeometry().united(palette->frameGeometry());
    QImage shot(both.size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    for (QWidget* w : {static_cast<QWidget*>(window), static_cast<QWidget*>(palette)})
        painter.drawPixmap(w->geometry().topLeft() - both.topLeft(), w->grab());
    painter.end();
    const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/../palette-beside-host.png");
    EXPECT_TRUE(shot.save(path, "PNG")) << path.toStdString();
}

// The coordinate labels tool suspends the running snaps while it picks; "END" typed at its
// prompt still puts the pick on the line's end, exactly.
TEST_F(ProgramTest, ACoordinateLabelPickedWithEndReadsTheLineEndExactly) {
    ASSERT_NE(palette, nullptr);
    const Point3 end{1234.5, 987.25, 0};
    program->host()->activeDocument()->ModelSpace()->AddLine({1000.125, 700.5, 0}, end);
    auto& form = forms::Forms().Get<geometry::frm좌표값>();
    palette->ShowToolForm(form, palette->Button(QStringLiteral("Cmd좌표값")));
    QCoreApplication::processEvents();
    form.Txt글자크기->setText(QStringLiteral("2.5"));
    program->host()->ZoomWindow({end.x - 100, end.y - 100, 0}, {end.x + 100, end.y + 100, 0});
    const double pixel = window->view()->transform().unitsPerPixel();
    QLineEdit* entry = window->commandLine()->entry();
    viewtest::ScreenUser user(window->input());
    user.then([&] {
            QTest::keyClicks(entry, QStringLiteral("END"));
            QTest::keyClick(entry, Qt::Key_Return);
            QTest::mouseClick(window->view(), Qt::LeftButton, {}, at({end.x - 4 * pixel, end.y + 3 * pixel, 0}));
        })
        .then([&] { QTest::keyClick(entry, Qt::Key_Escape); });
    form.Cmd확인_Click();
    EXPECT_EQ(user.stepsLeft(), 0u);

    const auto x = textReading(QStringLiteral("X:1234.500"));
    const auto y = textReading(QStringLiteral("Y:987.250"));
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->InsertionPoint(), end);
    // The tool put the running snaps back as they were.
    EXPECT_EQ(program->host()->activeDocument()->GetVariable(QStringLiteral("OSMODE")).toInt(), 4133);
}

// Update and the no-host box end the palette while the host window stays: the polling timer
// must not bring the palette back, and nothing of the palette's unload runs.
TEST_F(ProgramTest, EndingThePaletteStopsItsTimerAndClosesItsToolWindows) {
    struct Path {
        const char* name;
        std::function<void()> click;
    };
    const std::vector<Path> paths{
        {"Update",
         [&] {
             QFile updater(folder.filePath(QStringLiteral("WiseUpdate.exe")));
             ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
             updater.write("#!/bin/sh\nexit 0\n");
             updater.close();
             updater.setPermissions(updater.permissions() | QFileDevice::ExeOwner);
             palette->CmdUpdate_Click();
         }},
        {"host lost, reconnect",
         [&] {
             cad::setRunningHost(nullptr);
             palette->Cmd다시연결_Click();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        TearDown();
        SetUp();
        ASSERT_NE(palette, nullptr);
        auto& form = forms::Forms().Get<text::Frm글자크기>();
        palette->ShowToolForm(form, palette->Button(QStringLiteral("Cmd글자크기")));
        ASSERT_TRUE(palette->Timer1Enabled());
        const QString title = window->windowTitle();
        QFile::remove(folder.filePath(QStringLiteral("Pinmark.ini")));

        path.click();
        ASSERT_TRUE(program->paletteEnded());
        for (int tick = 0; tick < 3; ++tick) {
            palette->Timer1_Timer();
            QTest::qWait(10);
        }
        EXPECT_FALSE(palette->isVisible());
        EXPECT_FALSE(palette->Timer1Enabled());
        EXPECT_FALSE(forms::Forms().IsLoaded(QStringLiteral("Frm글자크기")));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Pinmark.ini"))));
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_TRUE(window->isVisible());
    }
}

}  // namespace

namespace {

// Arguments are judged before the window system starts: the usage and wrong arguments end
// the program with a non-zero code, the window system's own options pass.
TEST(ProgramArgumentsTest, UsageAndWrongArgumentsEndTheProgram) {
    const struct {
        QStringList arguments;
        std::optional<int> exitCode;
    } cases[] = {
        {{}, std::nullopt},
        {{QStringLiteral("plan.dxf")}, std::nullopt},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("plan.dxf")}, std::nullopt},
        {{QStringLiteral("--help")}, 0},
        {{QStringLiteral("plan.dxf"), QStringLiteral("-h")}, 0},
        {{QStringLiteral("--version")}, 0},
        {{QStringLiteral("--verbose")}, 2},
        {{QStringLiteral("a.dxf"), QStringLiteral("b.dxf")}, 2},
        {{QStringLiteral("--screenshot"), QStringLiteral("shot.png"), QStringLiteral("plan.dxf")}, std::nullopt},
        {{QStringLiteral("--screenshot"), QStringLiteral("shot.png")}, std::nullopt},
        {{QStringLiteral("--screenshot")}, 2},
        {{QStringLiteral("--screenshot"), QStringLiteral("shot.png"), QStringLiteral("a.dxf"), QStringLiteral("b.dxf")},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(app::refusedArguments(c.arguments), c.exitCode);
    }
}

// The program itself, as a batch job runs it: the usage and the version need no display, and
// a screenshot run that cannot open its drawing says why on standard error and fails.
TEST(ProgramProcessTest, AnswersItsArgumentsWithoutADisplayAndNeverWaitsOnAMessage) {
    struct Run {
        int exitCode = -1;
        QString out, err;
    };
    auto run = [](const QStringList& arguments, bool display) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (display)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TOLVANE_PROGRAM), arguments);
        Run r;
        if (!process.waitForFinished(90000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return r;
        }
        r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        r.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(process.readAllStandardError());
        return r;
    };
    const Run help = run({QStringLiteral("--help")}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: tolvane"))) << help.out.toStdString();
    const Run version = run({QStringLiteral("--version")}, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QStringLiteral("Tolvane B1.00.00\n"));
    const Run wrong = run({QStringLiteral("--colour")}, false);
    EXPECT_NE(wrong.exitCode, 0);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("usage: tolvane"))) << wrong.err.toStdString();

    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.dxf"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    file.close();
    const Run shot = run({QStringLiteral("--screenshot"), folder.filePath(QStringLiteral("shot.png")), broken}, true);
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_TRUE(shot.err.contains(QStringLiteral("tolvane: Open Drawing: "))) << shot.err.toStdString();
}

}  // namespace
