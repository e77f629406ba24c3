#include "forms/ShowToolForm.h"

#include "forms/PaletteAccess.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/Topmost.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace forms {

namespace {

// Room below the lowest control, and for the title bar of a window with a caption.
constexpr double BottomMargin = 200;
constexpr double ToolWindowTitleBar = 260;
constexpr double TitleBar = 400;

bool KeepsCurrentOpen(const QString& current, const QString& next) {
    if (current == QStringLiteral("Frm철근DIA검사")) return true;
    return current == QStringLiteral("Frm도면번호") && next == QStringLiteral("Frm각장으로");
}

void UnloadPreviousWindow(const QString& next) {
    const QString current = ToolWindows().CurrentToolForm;
    if (current.isEmpty() || current == next || KeepsCurrentOpen(current, next)) return;
    ToolForm* previous = Forms().Find(current);
    if (previous != nullptr && previous->isVisible()) Forms().Unload(current);
}

}  // namespace

ToolWindowState& ToolWindows() {
    static ToolWindowState state;
    return state;
}

void ResetToolWindows() { ToolWindows() = ToolWindowState{}; }

std::optional<double> ToolFormHeight(const ToolForm& form, bool helpOn) {
    std::optional<double> height;
    const auto bottomOf = [](const QWidget* control) {
        const QRectF place = ui::geometryTwips(control);
        return place.top() + place.height();
    };
    const QWidget* cancel = form.Cmd취소;
    const QWidget* help = form.Pic도움말;
    // With help on, the height needs the panel: a window without one keeps its design height.
    if (helpOn && help == nullptr) return std::nullopt;
    const bool helpBelowCancel =
        help != nullptr && (cancel == nullptr || ui::geometryTwips(help).top() > ui::geometryTwips(cancel).top());
    if (helpOn && helpBelowCancel) {
        height = bottomOf(help) + BottomMargin;
    } else if (cancel != nullptr) {
        height = bottomOf(cancel) + BottomMargin;
    }
    if (height && !form.Caption().isEmpty()) {
        *height += form.BorderStyle() == BorderFixedToolWindow ? ToolWindowTitleBar : TitleBar;
    }
    return height;
}

QRect ClearOfHostTitleBar(const QRect& outer) {
    const desktop::Handle host = host::Host().AcadWindow;
    if (host == desktop::NoWindow) return outer;
    const std::optional<desktop::Rect> bar = desktop::current().GetTitleBarInfo(host);
    if (!bar) return outer;
    const QRect title(QPoint(bar->left, bar->top), QPoint(bar->right - 1, bar->bottom - 1));
    if (!outer.intersects(title)) return outer;
    QRect below = outer;
    below.moveTop(bar->bottom);
    QRect area = desktop::current().WorkArea();
    area.setTop(std::max(area.top(), bar->bottom));
    return ui::keptInside(below, area);
}

bool ShowToolForm(ToolForm& form, QWidget* button) {
    ToolWindowState& state = ToolWindows();
    state.RepeatToolForm = form.FormName();
    state.RepeatToolButton = button;

    host::CancelHostCommand();

    try {
        UnloadPreviousWindow(form.FormName());
    } catch (...) {}

    PaletteAccess* palette = Palette();
    if (palette == nullptr) throw std::logic_error("ShowToolForm needs the palette");
    if (button == nullptr) throw std::logic_error("ShowToolForm needs the palette button");
    const QRectF paletteGeometry = palette->PaletteGeometry();
    form.setTop(paletteGeometry.top() + ui::geometryTwips(button).top());
    if (paletteGeometry.left() >= ui::ScreenWidth() / 2) {
        form.setLeft(paletteGeometry.left() - form.Width());
    } else {
        form.setLeft(paletteGeometry.left() + paletteGeometry.width());
    }

    try {
        if (const std::optional<double> height = ToolFormHeight(form, palette->HelpOption() != 0)) {
            form.setHeight(*height);
        }
    } catch (...) {}

    // Beside its button as far as the screen and the host allow: a window reaching over the
    // screen's edge would hide its own inputs and its title bar, one over the host's title bar
    // the host's window buttons.
    const QRectF placed = form.GeometryTwips();
    const QRectF whole = ui::toTwips(ClearOfHostTitleBar(ui::keptOnWorkArea(ui::toPixels(placed))));
    if (ui::toPixels(whole) != ui::toPixels(placed)) form.setGeometryTwips(whole);

    if (form.Img세로그라 == nullptr) {
        throw std::logic_error((form.FormName() + QStringLiteral(" has no Img세로그라")).toStdString());
    }
    QRectF strip = ui::geometryTwips(form.Img세로그라);
    strip.setHeight(form.Height());
    ToolForm::Place(form.Img세로그라, strip);

    form.show();
    host::SetTopmost(&form, -1);
    state.CurrentToolForm = form.FormName();
    state.CurrentToolButton = button;
    return host::ConnectToHost();
}

}  // namespace forms
