#include "app/Program.h"

#include "forms/ToolForms.h"
#include "host/HostState.h"
#include "platform/cad/Running.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/view/HostWindow.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/desktop/QtDesktop.h"
#include "platform/excel/Application.h"
#include "platform/excel/WorkbookWindow.h"
#include "platform/ui/Dialogs.h"
#include "shell/Main.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTextStream>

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
    cad::view::HostWindow* window = windows_->host;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        window->resize(std::max(640, room.width() - kPaletteRoom), std::max(480, room.height() - 60));
        window->move(room.topLeft());
    }
}

void Program::start() {
    desktop_ = std::make_unique<desktop::QtDesktop>(options_.instanceKey);
    desktop::setCurrent(desktop_.get());
    desktop_->setEndProgramHandler([this] { endPalette(); });

    cad::memory::HostSettings settings;
    settings.version = kHostRelease;
    settings.documentCount = options_.drawing.isEmpty() ? 1 : 0;
    host_ = cad::memory::MemoryHost::create(settings);
    host_->setDrawingFiles(std::make_shared<cad::memory::DxfDrawingFiles>());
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
}

void Program::endPalette() {
    // The palette is one program and the host another: ending the palette leaves the host
    // window (and the drawings in it) to the user.
    paletteEnded_ = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == windows_->host.data() || window == windows_->workbook.data()) continue;
        if (windows_->host && window->parentWidget() == windows_->host.data()) continue;
        window->hide();
    }
    if (!windows_->host) QCoreApplication::quit();
}

namespace {

const char kUsage[] = "usage: tolvane [drawing.dxf]\n"
                      "Opens the drawing (or a new one) in the built-in host with the palette beside it.\n"
                      "The built-in host reads and writes ASCII DXF files; DWG and binary DXF are not read.\n";

// Options the window system takes, with whether a value follows.
bool isWindowSystemOption(const QString& option, bool& takesValue) {
    static const QStringList withValue = {
        "-platform", "-platformpluginpath", "-platformtheme",   "-plugin",       "-display",    "-style", "-stylesheet",
        "-session",  "-geometry",           "-qwindowgeometry", "-qwindowtitle", "-qwindowicon"};
    static const QStringList alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    takesValue = withValue.contains(option);
    return takesValue || alone.contains(option);
}

}  // namespace

std::optional<int> refusedArguments(const QStringList& arguments) {
    int drawings = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
            argument == QLatin1String("-help") || argument == QLatin1String("/?")) {
            QTextStream(stdout) << kUsage;
            return 2;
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
    }
    return std::nullopt;
}

int run(const QStringList& arguments) {
    if (const auto refused = refusedArguments(arguments)) return *refused;
    Program program({.drawing = arguments.value(0)});
    program.start();
    return QApplication::exec();
}

}  // namespace app
