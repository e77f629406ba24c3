#include "text/BracketRemoval.h"

#include "host/SelectionHelpers.h"
#include "forms/ActionFrame.h"
#include "text/TextEntities.h"
#include "text/TextReplace.h"

namespace text {

void RemoveEnclosingBrackets(forms::ToolForm* form) {
    forms::SelectionAction action;
    action.options.switchesTimer = false;
    action.options.updatesEach = false;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [](const cad::EntityPtr& entity) {
        if (const auto inner = StripEnclosingBrackets(TextStringOf(entity))) {
            SetTextStringOf(entity, *inner);
            entity->Update();
        }
    };
    forms::RunSelectionAction(form, std::move(action));
}

}  // namespace text
