#pragma once

// The palette as the program runs it beside the built-in host, on a scripted desktop: the
// world of the benchmarks that time the palette itself.

#include "forms/ToolForms.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Running.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/desktop/FakeDesktop.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/ui/Twips.h"
#include "shell/FrmTolvane.h"

#include <QTemporaryDir>

#include <memory>

namespace bench {

struct PaletteBeside {
    explicit PaletteBeside(const cad::memory::HostSettings& settings)
        : desktopInstalled(desktop), dialogsInstalled(dialogs) {
        ui::setTwipsPerPixel(15, 15);
        host::ResetHost();
        host::OverrideProgramFolder(folder.path());
        forms::Forms().Reset();
        running = cad::memory::MemoryHost::create(settings);
        running->install();
        hostWindow = desktop.addWindow({.className = "AfxMDIFrame", .title = running->Caption()});
        auto h = running;
        desktop.setTitleProvider(
            hostWindow, [h] { return h->Caption(); }, [h](const QString& title) { h->setCaption(title); });
        textWindow = desktop.addWindow({.className = "AfxControlBar", .title = "Headlands", .parent = hostWindow});
        desktop.setForeground(hostWindow);
        palette = std::make_unique<shell::FrmTolvane>();
        desktop.hWnd(palette.get());
        palette->Form_Load();
    }
    ~PaletteBeside() {
        palette->SetTimer1Enabled(false);
        forms::Forms().Reset();
        palette.reset();
        cad::setRunningHost(nullptr);
        host::ResetHost();
        host::OverrideProgramFolder(QString());
    }
    PaletteBeside(const PaletteBeside&) = delete;
    PaletteBeside& operator=(const PaletteBeside&) = delete;

    desktop::FakeDesktop desktop;
    ui::DialogRecorder dialogs;
    desktop::ScopedDesktop desktopInstalled;
    ui::ScopedDialogs dialogsInstalled;
    QTemporaryDir folder;
    std::shared_ptr<cad::memory::MemoryHost> running;
    desktop::Handle hostWindow = 0;
    desktop::Handle textWindow = 0;
    std::unique_ptr<shell::FrmTolvane> palette;
};

}  // namespace bench
