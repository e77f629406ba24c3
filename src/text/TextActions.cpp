#include "text/TextActions.h"

#include "host/HostLink.h"
#include "forms/HandlerGuard.h"

#include <utility>

namespace text {

bool RefuseInput(const QString& message, const QString& title, ui::Icon icon) {
    ui::MsgBox({.text = message, .title = title, .icon = icon, .buttons = ui::Buttons::OK});
    return false;
}

bool RunTextAction(forms::ToolForm* form, forms::SelectionAction action, int hostToFrontAtEnd) {
    bool began = false;
    auto check = std::move(action.check);
    action.check = [&began, check = std::move(check)] {
        began = !check || check();
        return began;
    };
    const bool ran = forms::RunSelectionAction(form, std::move(action));
    if (began && hostToFrontAtEnd > 0) {
        // The frame has reported any failure already; a host that is gone by now has nothing
        // left to bring to the front.
        forms::RunQuietly([hostToFrontAtEnd] {
            for (int i = 0; i < hostToFrontAtEnd; ++i) host::BringHostToFront();
        });
    }
    return ran;
}

}  // namespace text
