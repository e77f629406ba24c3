#include "app/Program.h"

#include "app/MessagesToStandardError.h"
#include "app/QtTranslations.h"

#include "forms/ToolForms.h"
#include "host/HostState.h"
#include "platform/cad/Running.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/cad/view/Thumbnail.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/desktop/QtDesktop.h"
#include "platform/excel/Application.h"
#include "platform/excel/WorkbookWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlace.h"
#include "shell/FrmTolvane.h"
#include "shell/Main.h"
#include "shell/PaletteSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTextStream>
#include <QTranslator>

#include <variant>

namespace app {

namespace {
// The built-in host answers as this release.
const QString kHostRelease = QStringLiteral("15.0");
// Room the host window leaves on the right for the palette at the first show, in pixels.
constexpr int kPaletteRoom = 260;
}  // namespace

struct Program::Windows {
    QPointer<cad::view::HostWindow> host;
    QPointer<excel::WorkbookWindow> workbook;
};

Program::Program(Options options) : options_(std::move(options)), windows_(std::make_unique<Windows>()) {}

Program::~Program() {
    // The palette and its tool windows go first, while the host they talk to still exists.
    shell::DestroyPaletteInstance();
    forms::Forms().UnloadAll();
    delete windows_->workbook.data();
    delete windows_->host.data();
    if (host_) {
        host_->close();
        cad::setRunningHost(nullptr);
    }
    host::ResetHost();
    if (desktop_ && desktop::hasCurrent() && &desktop::current() == desktop_.get()) desktop::setCurrent(nullptr);
}

cad::view::HostWindow* Program::hostWindow() const { return windows_->host.data(); }

excel::WorkbookWindow* Program::workbook() const { return windows_->workbook.data(); }

void Program::openWorkbook() {
    if (!windows_->workbook) {
        windows_->workbook = new excel::WorkbookWindow;
        windows_->workbook->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Shown again after a tool hid it (Visible = False).
    windows_->workbook->application()->setVisible(true);
    windows_->workbook->show();
    windows_->workbook->raise();
    windows_->workbook->activateWindow();
}

void Program::placeHostWindow() {
    const QRect room = desktop_->WorkArea();
    // Its frame at the work area's top left, title bar included, so that it can be dragged.
    ui::placeWindow(windows_->host, ui::keptOnWorkArea(QRect(room.topLeft(), QSize(std::max(640, room.width() - kPaletteRoom),
                                                                                  std::max(480, room.height())))));
}

void Program::start() {
    // The standard buttons of every box read as the system's language has them.
    if (!qtTexts_) qtTexts_ = InstallQtTranslations(QLocale::system());
    // One palette serves one CAD program. The built-in host lives in this program, so the lock
    // names this program: another one brings a host of its own and gets its own palette.
    desktop_ = std::make_unique<desktop::QtDesktop>(
        QStringLiteral("%1-host-%2").arg(options_.instanceKey).arg(QCoreApplication::applicationPid()));
    desktop::setCurrent(desktop_.get());
    desktop_->setEndProgramHandler([this] { endPalette(); });

    cad::memory::HostSettings settings;
    settings.version = kHostRelease;
    settings.documentCount = options_.drawing.isEmpty() ? 1 : 0;
    settings.recordCalls = false;
    host_ = cad::memory::MemoryHost::create(settings);
    auto drawingFiles = std::make_shared<cad::memory::DxfDrawingFiles>();
    // Drawings saved here carry a preview, as the reference host's drawings do.
    drawingFiles->setThumbnailMaker(
        [](const cad::memory::MemoryDocument& from, const std::vector<cad::EntityPtr>& entities) {
            return cad::view::RenderThumbnail(from, entities);
        });
    host_->setDrawingFiles(drawingFiles);
    host_->install();

    windows_->host = new cad::view::HostWindow(host_);
    windows_->host->setAttribute(Qt::WA_DeleteOnClose);
    windows_->host->addToolAction(QStringLiteral("&Workbook"), [this] { openWorkbook(); });
    QObject::connect(windows_->host, &QObject::destroyed, qApp, [this] {
        if (paletteEnded_) QCoreApplication::quit();
    });
    if (!options_.drawing.isEmpty()) {
        QString error;
        if (!windows_->host->openDrawing(options_.drawing, &error)) {
            ui::MsgBox({.text = error,
                        .title = QStringLiteral("Open Drawing"),
                        .icon = ui::Icon::Warning,
                        .buttons = ui::Buttons::OK});
            windows_->host->newDrawing();
        }
    }
    placeHostWindow();
    windows_->host->show();
    desktop_->AppActivate(windows_->host->windowTitle());

    shell::Main();
    // The palette comes up beside the drawing the user works in: the host stays the active
    // window, and the palette docks beside it at its first tick.
    desktop_->AppActivate(windows_->host->windowTitle());
}

void Program::endPalette() {
    // The palette is one program and the host another: ending the palette leaves the host
    // window (and the drawings in it) to the user.
    paletteEnded_ = true;
    // Hiding alone would leave the polling timer to show the palette again at its next tick.
    if (shell::FrmTolvane* palette = shell::PaletteInstance()) palette->EndPalette();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == windows_->host.data() || window == windows_->workbook.data()) continue;
        if (windows_->host && window->parentWidget() == windows_->host.data()) continue;
        window->hide();
    }
    if (!windows_->host) QCoreApplication::quit();
}

namespace {

const char kUsage[] = "usage: tolvane [drawing.dxf]\n"
                      "       tolvane --screenshot FILE.png [drawing.dxf]\n"
                      "       tolvane --help | --version\n"
                      "Opens the drawing (or a new one) in the built-in host with the palette beside it.\n"
                      "With --screenshot the program saves the screen to FILE.png once the palette is up, then ends;\n"
                      "its messages go to standard error, and any message makes it end with exit code 1.\n"
                      "The built-in host reads and writes ASCII DXF files; DWG and binary DXF are not read.\n";

// How long the palette may take to come up beside the host before a screenshot run fails.
constexpr int kStartTimeoutMs = 20000;
// Time left for docking and the first paints once the palette shows.
constexpr int kSettleMs = 1500;

// Options the window system takes, with whether a value follows.
bool isWindowSystemOption(const QString& option, bool& takesValue) {
    static const QStringList withValue = {
        "-platform", "-platformpluginpath", "-platformtheme",   "-plugin",       "-display",    "-style", "-stylesheet",
        "-session",  "-geometry",           "-qwindowgeometry", "-qwindowtitle", "-qwindowicon"};
    static const QStringList alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    takesValue = withValue.contains(option);
    return takesValue || alone.contains(option);
}

struct Arguments {
    QString drawing;
    QString screenshot;
};

// The program's own arguments, or the exit code after printing the usage.
std::variant<Arguments, int> parseArguments(const QStringList& arguments) {
    Arguments parsed;
    int drawings = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
            argument == QLatin1String("-help") || argument == QLatin1String("/?")) {
            QTextStream(stdout) << kUsage;
            return 0;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
            // The same label as the About box.
            QTextStream(stdout) << shell::VersionLabel() << "\n";
            return 0;
        }
        if (argument == QLatin1String("--screenshot")) {
            if (i + 1 >= arguments.size() || !parsed.screenshot.isEmpty()) {
                QTextStream(stderr) << "tolvane: --screenshot needs one file name\n" << kUsage;
                return 2;
            }
            parsed.screenshot = arguments[++i];
            continue;
        }
        bool takesValue = false;
        if (isWindowSystemOption(argument, takesValue)) {
            if (takesValue) ++i;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) || ++drawings > 1) {
            QTextStream(stderr) << "tolvane: unknown argument '" << argument << "'\n" << kUsage;
            return 2;
        }
        parsed.drawing = argument;
    }
    return parsed;
}

// Waits for the palette to come up, saves the whole screen and ends the program: proves a
// start where nobody can look (a virtual display, CI).
int screenshotRun(Program& program, const QString& file) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kStartTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const shell::FrmTolvane* palette = shell::PaletteInstance();
        if (palette != nullptr && palette->isVisible() && program.hostWindow() != nullptr) break;
    }
    const shell::FrmTolvane* palette = shell::PaletteInstance();
    if (palette == nullptr || !palette->isVisible()) {
        QTextStream(stderr) << "tolvane: the palette did not come up\n";
        return 1;
    }
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < kSettleMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The drawing as the window shows it once zoomed and painted whole, however long that takes.
    clock.restart();
    auto drawingShown = [&program] {
        const cad::view::HostWindow* window = program.hostWindow();
        return window == nullptr || !window->isVisible() || window->view()->frameCurrent();
    };
    while (!drawingShown() && clock.elapsed() < kStartTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!drawingShown()) {
        QTextStream(stderr) << "tolvane: the drawing was not shown\n";
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || !screen->grabWindow(0).save(file, "PNG")) {
        QTextStream(stderr) << "tolvane: cannot write " << file << "\n";
        return 1;
    }
    QTextStream(stdout) << file << "\n";
    return 0;
}

}  // namespace

std::optional<int> refusedArguments(const QStringList& arguments) {
    const auto parsed = parseArguments(arguments);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    return std::nullopt;
}

int run(const QStringList& arguments) {
    const auto parsed = parseArguments(arguments);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const Arguments& given = std::get<Arguments>(parsed);
    if (given.screenshot.isEmpty()) {
        Program program({.drawing = given.drawing});
        program.start();
        return QApplication::exec();
    }
    // Nobody answers a message box in a screenshot run: messages go to standard error, and a
    // run that had something to say has failed.
    MessagesToStandardError messages;
    const ui::ScopedDialogs installed(messages);
    Program program({.drawing = given.drawing});
    program.start();
    const int exitCode = screenshotRun(program, given.screenshot);
    return exitCode == 0 && messages.count() > 0 ? 1 : exitCode;
}

}  // namespace app
