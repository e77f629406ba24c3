#include "forms/OwnPlaceWindow.h"

#include "host/HostState.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/WindowPlace.h"

#include <QWidget>

namespace forms {

namespace {

const char* const kPlaced = "tolvane_placedInItsOwnPlace";

}  // namespace

void ShowInItsOwnPlace(QWidget& window) {
    if (!window.property(kPlaced).toBool()) {
        window.setProperty(kPlaced, true);
        const desktop::Handle host = host::Host().AcadWindow;
        const std::optional<desktop::WindowPlacement> placement =
            host == desktop::NoWindow ? std::nullopt : desktop::current().GetWindowPlacement(host);
        if (placement) {
            const desktop::Rect& h = placement->normalPosition;
            const QRect hostRect(QPoint(h.left, h.top), QPoint(h.right - 1, h.bottom - 1));
            QRect place = ui::outerGeometry(&window);
            place.moveCenter(hostRect.center());
            // A window taller than the host's starts at the host's top, below its title.
            if (place.top() < hostRect.top()) place.moveTop(hostRect.top());
            ui::placeWindow(&window, ui::keptOnWorkArea(place));
        }
    }
    window.show();
    window.raise();
}

}  // namespace forms
