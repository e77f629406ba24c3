// The palette's polling loop: following the host's window, docking beside it, and the keys
// typed while it is in front.

#include "shell/FrmTolvane.h"

#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/VbString.h"
#include "platform/cad/Application.h"
#include "platform/cad/Document.h"
#include "platform/cad/Documents.h"
#include "platform/cad/Error.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Twips.h"
#include "forms/HandlerGuard.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>

namespace shell {

namespace {

// Keys the buffer collects: digits, capital letters and the numeric keypad's digits, with
// the few codes between them.
constexpr int FirstCollectedKey = 48;
constexpr int LastCollectedKey = 105;

// Room left below a maximised host for the taskbar, pixels.
constexpr int TaskbarRoom = 35;

}  // namespace

void FrmTolvane::FollowActiveDrawing() {
    const host::HostState& host = host::Host();
    // The title is the desktop's to read: the host is asked only when it changed.
    const QString title = desktop::current().GetWindowText(host.AcadWindow);
    if (title == followedTitle_ || !host.AcadApp) return;
    try {
        if (!host.AcadApp->running()) {
            followedTitle_ = title;
            return;
        }
        if (host.AcadApp->Documents()->Count() < 1) {
            // The last drawing was closed: no name stays on the label, no result of the drawing
            // on the message line, and a tool finds no drawing (and says so) rather than working
            // on the one closed.
            SetDrawingLabel(QString());
            SetMessage(QString());
            host::AcadDoc().reset();
            followedDrawing_.reset();
            followedTitle_ = title;
            return;
        }
        const cad::DocumentPtr active = host.AcadApp->ActiveDocument();
        // A drawing opened after none was: the tools have one again.
        if (!host::AcadDoc()) host::AcadDoc() = active;
        const QString name = active->Name();
        // The first look finds the labels as the attach has just written them.
        if (!followedTitle_.isEmpty()) {
            if (followedDrawing_.lock() != active) SetMessage(QString());
            SetDrawingLabel(name);
        }
        followedDrawing_ = active;
        followedTitle_ = title;
    } catch (const cad::Error&) {
        // Busy with a request or gone: looked at again at the next tick.
    }
}

bool FrmTolvane::IsKeyDown(int keyCode) const {
    if (keyCode == 0) return false;
    return (desktop::current().GetKeyState(keyCode) & desktop::KeyDownBit) != 0;
}

void FrmTolvane::Timer1_Timer() {
    if (unloaded_) return;
    desktop::Desktop& d = desktop::current();
    const host::HostState& host = host::Host();

    if (host.AcadWindow != desktop::NoWindow) {
        const std::optional<desktop::WindowPlacement> placement = d.GetWindowPlacement(host.AcadWindow);
        if (!placement) {
            Form_Unload();
            return;
        }
        if (placement->showCmd == desktop::ShowState::Minimised) {
            hide();
            return;
        }
        if (isHidden()) show();
        FollowActiveDrawing();
    }

    const desktop::Handle foreground = d.GetForegroundWindow();
    if (foreground != host.TextWindow && foreground != host.AcadWindow) {
        SetTopmostState(false);
        return;
    }
    if (CheckValue(Chk자동위치) == 1) DockBesideHost(host.AcadWindow);
    SetTopmostState(true);

    if (IsKeyDown(desktop::vk::Space) || IsKeyDown(desktop::vk::Return) || IsKeyDown(desktop::vk::Escape)) {
        RunTypedShortcut();
        return;
    }
    if (BufferText().isEmpty() && HeldKey == 0 && CheckValue(ChkTab) == 1 && IsKeyDown(desktop::vk::Tab)) {
        HeldKey = desktop::vk::Tab;
        RepeatLastTool();
        return;
    }
    if (!IsKeyDown(HeldKey)) HeldKey = 0;
    if (HeldKey == 0) {
        for (int code = FirstCollectedKey; code <= LastCollectedKey; ++code) {
            if (IsKeyDown(code)) {
                SetBufferText(BufferText() + QChar(code));
                HeldKey = code;
                break;
            }
        }
    }
    if (!BufferText().isEmpty() && HeldKey == 0 && IsKeyDown(desktop::vk::Back)) {
        QString buffer = BufferText();
        buffer.chop(1);
        SetBufferText(buffer);
        HeldKey = desktop::vk::Back;
    }
}

void FrmTolvane::RunTypedShortcut() {
    const QString typed = host::UCase(host::Trim(BufferText()));
    if (typed == QLatin1String("PMS")) {
        Click(QStringLiteral("Cmd글자크기"));
    } else if (typed == QLatin1String("PMW")) {
        Click(QStringLiteral("Cmd글자폭"));
    } else if (typed == QLatin1String("PMR")) {
        Click(QStringLiteral("Cmd글자치환"));
    }
    SetBufferText(QString());
    HeldKey = 0;
}

void FrmTolvane::RepeatLastTool() {
    forms::RunQuietly([this] {
        const forms::ToolWindowState& state = forms::ToolWindows();
        if (state.RepeatToolForm.isEmpty()) return;
        // An unloaded window is created again, as its next use always does.
        forms::ToolForm& form = forms::Forms().Get(state.RepeatToolForm);
        if (form.isVisible()) {
            form.Cmd확인_Click();
        } else {
            ShowToolForm(form, state.RepeatToolButton);
        }
    });
}

void FrmTolvane::DockBesideHost(desktop::Handle window) {
    desktop::Desktop& d = desktop::current();
    std::optional<desktop::WindowPlacement> placement = d.GetWindowPlacement(window);
    if (!placement) return;
    const double twipsX = ui::TwipsPerPixelX();
    const double twipsY = ui::TwipsPerPixelY();
    const QRectF palette = PaletteGeometry();
    const int paletteWidth = static_cast<int>(std::lround(palette.width() / twipsX));
    const int screenWidth = static_cast<int>(std::lround(ui::ScreenWidth() / twipsX));
    const int screenHeight = static_cast<int>(std::lround(ui::ScreenHeight() / twipsY));
    desktop::Rect& normal = placement->normalPosition;

    switch (placement->showCmd) {
    case desktop::ShowState::Normal: {
        // A message box grown for a long text may lift the palette to keep it on the work area.
        messageLift_ = MessageLift(normal.top, static_cast<int>(std::lround(palette.height() / twipsY)));
        const int right = normal.right;
        const int top = normal.top - messageLift_;
        if (palette.left() / twipsX == right && palette.top() / twipsY == top && isVisible()) return;
        if (normal.right > screenWidth - paletteWidth) {
            normal.right = screenWidth - paletteWidth;
            d.SetWindowPlacement(window, *placement);
        }
        ui::setGeometryTwips(this, QRectF(right * twipsX, top * twipsY, palette.width(), palette.height()));
        if (isHidden()) show();
        return;
    }
    case desktop::ShowState::Minimised:
        if (isVisible()) hide();
        return;
    case desktop::ShowState::Maximised:
        placement->showCmd = desktop::ShowState::Normal;
        d.SetWindowPlacement(window, *placement);
        normal = desktop::Rect{0, 0, screenWidth - paletteWidth, screenHeight - TaskbarRoom};
        d.SetWindowPlacement(window, *placement);
        if (isHidden()) show();
        return;
    }
}

}  // namespace shell
