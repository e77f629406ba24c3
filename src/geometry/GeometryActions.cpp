#include "geometry/GeometryActions.h"

#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/ui/Dialogs.h"

namespace geometry {

bool RefuseInput(const QString& message, const QString& title) {
    ui::MsgBox({.text = message, .title = title, .icon = ui::Icon::Critical, .buttons = ui::Buttons::OK});
    return false;
}

std::optional<double> TextHeightOf(const QString& box) {
    try {
        const double height = host::ParseNumberStrict<double>(box);
        if (height > 0) return height;
    } catch (const host::NumberError&) {}
    return std::nullopt;
}

void HostToFrontTwice() {
    host::BringHostToFront();
    host::BringHostToFront();
}

std::shared_ptr<cad::Text> AddModelText(const QString& text, const cad::Point3& at, double height) {
    return host::Doc().ModelSpace()->AddText(text, at, height);
}

bool RunGeometryAction(forms::ToolForm* form, std::function<bool()> check, std::function<void()> body,
                       forms::ActionOptions options) {
    forms::SelectionAction action;
    action.check = std::move(check);
    action.select = [] { return cad::SelectionSetPtr(); };
    action.finish = std::move(body);
    action.options = std::move(options);
    return forms::RunSelectionAction(form, std::move(action));
}

bool IsPickEnd(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const cad::Error& error) {
        switch (error.kind()) {
        case cad::ErrorKind::Cancelled:
        case cad::ErrorKind::NoInput:
        case cad::ErrorKind::Missed:
        case cad::ErrorKind::InvalidInput: return true;
        default: return false;
        }
    } catch (...) {
        return false;
    }
}

}  // namespace geometry
