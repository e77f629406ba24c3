#include "RealProgram.h"

#include "forms/ToolForm.h"
#include "forms/ToolForms.h"
#include "forms/ShowToolForm.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Block.h"
#include "platform/cad/Layers.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/desktop/QtDesktop.h"
#include "shell/FrmTolvane.h"
#include "shell/Main.h"
#include "shell/PaletteButtons.h"
#include "shell/TabControl.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QLineEdit>
#include <QUuid>

#include <cmath>
#include <numbers>

namespace realtest {

app::Program* RealProgramTest::program_ = nullptr;
QTemporaryDir* RealProgramTest::folder_ = nullptr;
ui::DialogRecorder* RealProgramTest::dialogs_ = nullptr;
ui::ScopedDialogs* RealProgramTest::installed_ = nullptr;

void RealProgramTest::SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    dialogs_ = new ui::DialogRecorder;
    installed_ = new ui::ScopedDialogs(*dialogs_);
    host::ResetHost();
    host::OverrideProgramFolder(folder_->path());
    program_ = new app::Program(app::Program::Options{
        .drawing = {}, .instanceKey = QStringLiteral("tolvane-real-") + QUuid::createUuid().toString(QUuid::Id128)});
    program_->start();
    // The program is up once both windows are framed and the palette stands docked at the host.
    ASSERT_TRUE(waitFor([] {
        const auto* palette = shell::PaletteInstance();
        return palette != nullptr && palette->isVisible() && program_->hostWindow() != nullptr &&
               framed(*program_->hostWindow()) && framed(*palette) &&
               palette->frameGeometry().left() == program_->hostWindow()->frameGeometry().right() + 1;
    })) << "the palette did not come up docked beside the host window";
}

void RealProgramTest::TearDownTestSuite() {
    delete program_;
    program_ = nullptr;
    host::OverrideProgramFolder(QString());
    delete installed_;
    delete dialogs_;
    delete folder_;
}

cad::view::HostWindow& RealProgramTest::hostWindow() { return *program_->hostWindow(); }

shell::FrmTolvane& RealProgramTest::palette() { return *shell::PaletteInstance(); }

std::shared_ptr<cad::memory::MemoryDocument> RealProgramTest::drawing() {
    return program_->host()->activeDocument();
}

void RealProgramTest::SetUp() {
    ASSERT_NE(program_, nullptr);
    ASSERT_NE(program_->hostWindow(), nullptr);
    forms::Forms().UnloadAll();
    dialogs_->clear();

    const auto doc = drawing();
    for (const cad::EntityPtr& e : doc->modelSpaceEntities()) e->Erase();
    const auto layers = doc->Layers();
    for (const char* name : {"CIRCLES", "HIDDEN"}) layers->Add(QString::fromLatin1(name));
    for (int i = 0; i < layers->Count(); ++i) layers->Item(i)->setLayerOn(true);

    const auto space = doc->ModelSpace();
    made.circle = space->AddCircle(kCircleCentre, kCircleRadius);
    made.circle->setLayer(QStringLiteral("CIRCLES"));
    made.line = space->AddLine({200, 80, 0}, {300, 120, 0});
    made.point = space->AddPoint({400, 100, 0});
    made.point->setLayer(QStringLiteral("HIDDEN"));
    made.solid = space->AddSolid({500, 80, 0}, {560, 80, 0}, {500, 120, 0}, {560, 120, 0});
    made.hatch = space->AddEntity(cad::Hatch::create(QStringLiteral("ANSI31"), {{600, 80, 0}, {660, 80, 0}, {660, 120, 0}}));
    made.text = space->AddText(QStringLiteral("T1"), {100, 250, 0}, 20);
    made.raisedLine = space->AddLine({200, 200, 5}, {300, 220, 5});
    const double turn = kReferenceDegrees * std::numbers::pi / 180;
    made.reference = space->AddLine(kReferenceStart, {kReferenceStart.x + 100 * std::cos(turn),
                                                      kReferenceStart.y + 100 * std::sin(turn), 0});
    layers->Item(QStringLiteral("HIDDEN"))->setLayerOn(false);
    program_->host()->ZoomWindow({-50, -50, 0}, {750, 450, 0});

    user_ = std::make_unique<viewtest::ScreenUser>(hostWindow().input());
    // Whatever the last test left, the palette's timer runs again before a user clicks.
    ASSERT_TRUE(waitFor([] { return palette().Timer1Enabled(); }));
}

void RealProgramTest::TearDown() {
    // A request still waiting (a failed test) is cancelled before the next one starts.
    hostWindow().input().cancelPending();
    user_.reset();
    forms::Forms().UnloadAll();
}

bool RealProgramTest::waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

bool RealProgramTest::framed(const QWidget& window) {
    return window.isVisible() && window.frameGeometry().top() < window.geometry().top();
}

QRect RealProgramTest::workArea() { return program_->desktop().WorkArea(); }

void RealProgramTest::clickPaletteButton(const QString& name) {
    shell::FrmTolvane& p = palette();
    for (const shell::PaletteButton& b : shell::PaletteButtons()) {
        if (b.name != name) continue;
        QTabBar* tabs = p.SSTab1->Bar();
        if (tabs->currentIndex() != b.tab) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(b.tab).center());
        break;
    }
    QPushButton* button = p.Button(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isVisible()) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void RealProgramTest::setHelp(bool on) {
    QCheckBox* help = palette().Chk도움말;
    if (help->isChecked() != on) QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(6, help->height() / 2));
    ASSERT_EQ(help->isChecked(), on);
}

forms::ToolForm* RealProgramTest::currentToolForm() { return forms::Forms().Find(forms::ToolWindows().CurrentToolForm); }

void RealProgramTest::clickAt(const cad::Point3& at, Qt::MouseButton button) {
    user_->then([at, button] {
        QWidget* view = hostWindow().view();
        QTest::mouseClick(view, button, {}, hostWindow().view()->transform().toPixels(at).toPoint());
    });
}

void RealProgramTest::windowAroundEverything() {
    user_->then([] {
        QWidget* view = hostWindow().view();
        const auto& t = hostWindow().view()->transform();
        QTest::mousePress(view, Qt::LeftButton, {}, t.toPixels({-40, 440, 0}).toPoint());
        QTest::mouseMove(view, t.toPixels({300, 200, 0}).toPoint());
        QTest::mouseRelease(view, Qt::LeftButton, {}, t.toPixels({740, -40, 0}).toPoint());
    });
}

void RealProgramTest::endSelection() { clickAt({700, 400, 0}, Qt::RightButton); }

void RealProgramTest::pressEscape() {
    user_->then([] {
        QTest::keyClick(hostWindow().commandLine()->entry(), Qt::Key_Escape);
    });
}

QString RealProgramTest::commandLineText() {
    QStringList lines;
    for (const auto* edit : hostWindow().commandLine()->findChildren<QPlainTextEdit*>()) lines << edit->toPlainText();
    return lines.join(QLatin1Char('\n'));
}

QRect RealProgramTest::hostTitleBar() {
    const QRect frame = hostWindow().frameGeometry();
    return QRect(frame.topLeft(), QPoint(frame.right(), hostWindow().geometry().top() - 1));
}

void RealProgramTest::screenshot(const QString& name) {
    const QString shot = QStringLiteral(QT_TESTCASE_BUILDDIR "/real-%1.png").arg(name);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(shot, "PNG")) << shot.toStdString();
}

}  // namespace realtest
