#pragma once

// What the text tool windows add around the shared action frame: their input-error boxes and
// the host brought to the front again once an action that began has ended.

#include "platform/ui/Dialogs.h"
#include "forms/ActionFrame.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace forms {
class ToolForm;
}

namespace text {

// A message box with an OK button; returns false so a check can end with it.
bool RefuseInput(const QString& message, const QString& title, ui::Icon icon = ui::Icon::Critical);

// Runs the action in the shared frame. When its inputs were accepted, the host is brought to
// the front `hostToFrontAtEnd` times after it ended, whether it ran to its end or failed.
// Returns what the frame returns.
bool RunTextAction(forms::ToolForm* form, forms::SelectionAction action, int hostToFrontAtEnd = 0);

// For a loop that changes texts in reading order: the drawing holds them in the order they
// were drawn, so each turn lands elsewhere in memory. Asking for the text due `TextsAhead`
// turns later lets its memory arrive while this one is changed.
inline constexpr std::size_t TextsAhead = 8;
template <class Texts>
void AskAhead(const Texts& texts, std::size_t turn) {
    if (turn + TextsAhead < texts.size()) __builtin_prefetch(texts[turn + TextsAhead].get());
}
// The same, for texts visited as `order` lists their places.
template <class Texts>
void AskAhead(const Texts& texts, const std::vector<std::size_t>& order, std::size_t turn) {
    if (turn + TextsAhead < order.size()) __builtin_prefetch(texts[order[turn + TextsAhead]].get());
}

}  // namespace text
