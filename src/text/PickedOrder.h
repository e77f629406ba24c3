#pragma once

// The handles of picked texts in reading order, so that the tools can reach each text again
// after the selection set is gone or reused.

#include "host/OrderByPosition.h"
#include "platform/cad/SelectionSet.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace text {

// Reads every member's insertion point and handle once, in the set's order, and sorts.
QStringList OrderedHandles(const cad::SelectionSetPtr& set, host::OrderDirection direction, host::OrderVariant variant);

// The same order of the members themselves, for a tool that uses them at once: their handles
// are neither read nor looked up again.
std::vector<cad::EntityPtr> OrderedTexts(const cad::SelectionSetPtr& set, host::OrderDirection direction,
                                         host::OrderVariant variant);

// Top to bottom when `topToBottom`, else left to right.
inline host::OrderDirection ReadingDirection(bool topToBottom) {
    return topToBottom ? host::OrderDirection::TopToBottom : host::OrderDirection::LeftToRight;
}

}  // namespace text
