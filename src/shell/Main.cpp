/*
 * Starts the program: returns at once if a "Tolvane" palette window already exists; otherwise it
 * makes the palette, registers its window with the desktop, loads it under the handler guard and
 * shows it. A static owner keeps the palette for PaletteInstance and DestroyPaletteInstance.
 */
#include "shell/Main.h"

#include "platform/desktop/CurrentDesktop.h"
#include "shell/FrmTolvane.h"
#include "forms/HandlerGuard.h"

#include <memory>

namespace shell {

namespace {
std::unique_ptr<FrmTolvane>& Instance() {
    static std::unique_ptr<FrmTolvane> palette;
    return palette;
}
}  // namespace

void Main() {
    desktop::Desktop& d = desktop::current();
    if (d.FindWindow(PaletteWindow::WindowClassName(), QStringLiteral("Tolvane")) != desktop::NoWindow) return;
    Instance() = std::make_unique<FrmTolvane>();
    FrmTolvane& palette = *Instance();
    d.hWnd(&palette);
    bool loaded = false;
    // A load that fails still shows the palette; only a load that returns false, having ended the
    // program, leaves it hidden.
    const bool failed = !forms::RunGuarded([&] { loaded = palette.Form_Load(); });
    // The program has ended (another instance, or no host): nothing is shown.
    if (!loaded && !failed) return;
    palette.show();
}

FrmTolvane* PaletteInstance() { return Instance().get(); }

void DestroyPaletteInstance() { Instance().reset(); }

}  // namespace shell
