#include "forms/OwnPlaceWindow.h"

#include "forms/ToolForm.h"
#include "host/HostState.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlace.h"

namespace forms {

namespace {

const char* const kPlaced = "tolvane_placedInItsOwnPlace";

}  // namespace

void ShowInItsOwnPlace(ToolForm& form) {
    if (!form.property(kPlaced).toBool()) {
        form.setProperty(kPlaced, true);
        const desktop::Handle host = host::Host().AcadWindow;
        const std::optional<desktop::WindowPlacement> placement =
            host == desktop::NoWindow ? std::nullopt : desktop::current().GetWindowPlacement(host);
        if (placement) {
            const desktop::Rect& h = placement->normalPosition;
            const QRect hostRect(QPoint(h.left, h.top), QPoint(h.right - 1, h.bottom - 1));
            QRect place = ui::toPixels(form.GeometryTwips());
            place.moveCenter(hostRect.center());
            // A window taller than the host's starts at the host's top.
            if (place.top() < hostRect.top()) place.moveTop(hostRect.top());
            form.setGeometryTwips(ui::toTwips(ui::keptOnWorkArea(place)));
        }
    }
    form.show();
    form.raise();
}

}  // namespace forms
