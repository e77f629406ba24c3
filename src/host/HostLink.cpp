#include "host/HostLink.h"

#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/PaletteLink.h"
#include "host/ProgramFolder.h"
#include "host/VbString.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/Documents.h"
#include "platform/cad/Error.h"
#include "platform/cad/Release.h"
#include "platform/cad/Running.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Dialogs.h"

#include <initializer_list>

namespace host {

namespace {

// Window texts are read into buffers of this many characters.
constexpr int TextBuffer = 255;
// At unload the title is read into a shorter one.
constexpr int UnloadTitleBuffer = 250;

const QString NewTitlePrefix = QStringLiteral("Sarnet Pinmarks");
// How many characters of a recognised title the new prefix replaces.
constexpr int ReplacedLength = 7;

bool StartsWithAny(const QString& text, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes) {
        if (text.startsWith(QLatin1String(prefix))) return true;
    }
    return false;
}

bool IsHostTitle(const QString& title) {
    return StartsWithAny(title, {"AutoCAD -", "Sarnet", "AutoCAD 2", "AutoCAD M", "Autodesk", "Mechanical"});
}

// Titles that the palette retitles while it runs; "Sarnet" and "Mechanical" ones stay as
// they are.
bool IsRetitledTitle(const QString& title) {
    return StartsWithAny(title, {"AutoCAD -", "AutoCAD 2", "AutoCAD M", "Autodesk"});
}

// The active drawing's name, or "" when the palette is not attached or no drawing is open.
QString ActiveDrawingName() {
    const cad::ApplicationPtr& app = Host().AcadApp;
    if (!app) return {};
    try {
        return app->Documents()->Count() < 1 ? QString() : app->ActiveDocument()->Name();
    } catch (const cad::Error&) {
        return {};  // the host is busy or gone: the next attach writes the label
    }
}

void ShowNoHostBox() {
    ui::MsgBox({.text = QStringLiteral(" AutoCAD를 먼저 실행한후        \r\n Tolvane을 실행하십시오. "),
                .title = QStringLiteral("AutoCAD 실행 오류"),
                .icon = ui::Icon::Critical,
                .buttons = ui::Buttons::OK,
                .modality = ui::Modality::System});
}

}  // namespace

void HostRunEnded() noexcept {
    if (const cad::ApplicationPtr& application = AcadApp()) application->runEnded();
}

bool ConnectToHost() {
    PaletteLink* palette = Palette();
    if (palette != nullptr && !palette->BufferText().isEmpty()) return true;

    cad::ApplicationPtr app;
    try {
        app = cad::connectRunning();
    } catch (const cad::Error&) {
        ShowNoHostBox();
        desktop::current().EndProgram();
        return false;
    }
    Host().AcadApp = app;
    if (cad::releaseNumber(app->Version()) >= 15 && app->Documents()->Count() < 1) return true;

    Host().AcadDoc = app->ActiveDocument();
    cad::Document& doc = *Host().AcadDoc;
    const QString release = QStringLiteral("Acad ") + doc.GetVariable(QStringLiteral("ACADVER")).toText().left(6);
    if (palette != nullptr) palette->SetReleaseLabel(release);
    const QString drawing = app->ActiveDocument()->Name();
    if (palette != nullptr) palette->SetDrawingLabel(drawing);
    doc.SetVariable(QStringLiteral("USERS5"), ProgramFolder());
    app->setVisible(true);
    const QString scale = FormatGeneral(doc.GetVariable(QStringLiteral("DIMSCALE")).toDouble());
    if (palette != nullptr) palette->SetScaleText(scale);
    return true;
}

int FindHostWindowProc(desktop::Handle window, std::int32_t /*parameter*/) {
    HostState& host = Host();
    if (host.AcadWindow != desktop::NoWindow) return 1;
    desktop::Desktop& d = desktop::current();
    const QString className = desktop::cutAtBuffer(d.GetClassName(window), TextBuffer);
    const QString title = desktop::cutAtBuffer(d.GetWindowText(window), TextBuffer);
    if (!IsHostTitle(title)) return 1;

    host.AcadWindow = window;
    host.AcadClass = className;
    host.AcadTitle = title;
    if (IsRetitledTitle(title)) {
        QString tail = title.mid(ReplacedLength);
        host.ReplacedTitleText = title.left(ReplacedLength);
        d.SetWindowText(window, NewTitlePrefix + tail);
        // The label names the drawing as everywhere else (the attach, a switch of drawing): by
        // its name, not by the title's "[Drawing1.dwg]".
        const QString drawing = ActiveDrawingName();
        if (PaletteLink* palette = Palette(); palette != nullptr && !drawing.isEmpty())
            palette->SetDrawingLabel(drawing);
    }
    for (desktop::Handle child : d.EnumChildWindows(window)) FindTextWindowProc(child, 0);
    return 1;
}

int FindTextWindowProc(desktop::Handle window, std::int32_t /*parameter*/) {
    desktop::Desktop& d = desktop::current();
    const QString className = desktop::cutAtBuffer(d.GetClassName(window), TextBuffer);
    const QString title = desktop::cutAtBuffer(d.GetWindowText(window), TextBuffer);
    if (title == QLatin1String("Headlands")) {
        HostState& host = Host();
        host.TextWindow = window;
        host.TextClass = className;
        host.TextTitle = title;
    }
    return 1;
}

void FindHostWindows() {
    for (desktop::Handle window : desktop::current().EnumWindows()) FindHostWindowProc(window, 0);
}

void RestoreHostTitle() {
    HostState& host = Host();
    desktop::Desktop& d = desktop::current();
    const QString title = Trim(desktop::cutAtBuffer(d.GetWindowText(host.AcadWindow), UnloadTitleBuffer));
    if (!title.startsWith(NewTitlePrefix)) return;
    // Put back exactly what was replaced; a title found already retitled (a run that ended
    // without unloading) gets the host's own name.
    const QString original = host.ReplacedTitleText.isEmpty() ? QStringLiteral("AutoCAD") : host.ReplacedTitleText;
    d.SetWindowText(host.AcadWindow, original + title.mid(NewTitlePrefix.size()));
}

void CancelHostCommand() {
    desktop::Desktop& d = desktop::current();
    constexpr char16_t Escape = 27;
    d.PostChar(Host().TextWindow, Escape);
    d.PostChar(Host().TextWindow, Escape);
    if (PaletteLink* palette = Palette()) palette->SetBufferText(QString());
}

void BringHostToFront() { desktop::current().AppActivate(App().Caption()); }

}  // namespace host
