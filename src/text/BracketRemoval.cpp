/*
 * Builds a selection action that picks texts on screen and replaces each text's string with its
 * inner text whenever StripEnclosingBrackets returns one, then runs the action on the form.
 */
#include "text/BracketRemoval.h"

#include "forms/ActionFrame.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/TextReplace.h"

namespace text {

void RemoveEnclosingBrackets(forms::ToolForm* form) {
    forms::SelectionAction action;
    action.options.switchesTimer = false;
    action.options.updatesEach = false;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [](const cad::EntityPtr& entity) {
        if (const auto inner = StripEnclosingBrackets(host::TextStringOf(entity))) {
            host::SetTextStringOf(entity, *inner);
            // Only texts that were changed are updated, because updatesEach is off for this
            // action.
            entity->Update();
        }
    };
    forms::RunSelectionAction(form, std::move(action));
}

}  // namespace text
