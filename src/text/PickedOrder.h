#pragma once

// The handles of picked texts in reading order, so that the tools can reach each text again
// after the selection set is gone or reused.

#include "host/OrderByPosition.h"
#include "platform/cad/SelectionSet.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace text {

// Reads every member's insertion point and handle once, in the set's order, and sorts.
QStringList OrderedHandles(const cad::SelectionSetPtr& set, host::OrderDirection direction, host::OrderVariant variant);

// The members of a set in reading order, for a tool that uses them at once: their handles are
// neither read nor looked up again. They are held in the set's order, which is the order they
// lie in memory, and reached in reading order through that: so when they are let go, each
// count of owners is given back in the order they lie, not once more across the whole drawing.
// (A walk of the set would leave it holding every member by a count of owners of its own, to
// be given back by whatever deletes the set next.)
class OrderedTexts {
public:
    OrderedTexts() = default;
    // Reads every member (Item) and its insertion point once, in the set's order, and sorts.
    OrderedTexts(const cad::SelectionSetPtr& set, host::OrderDirection direction, host::OrderVariant variant);
    // Texts the user picked one by one, in the order picked.
    explicit OrderedTexts(std::vector<cad::EntityPtr> picked);

    std::size_t size() const { return ordered_.size(); }
    const cad::EntityPtr& operator[](std::size_t k) const { return *ordered_[k]; }

private:
    std::vector<cad::EntityPtr> picked_;           // in the set's order
    std::vector<const cad::EntityPtr*> ordered_;  // into picked_, whose storage a move keeps
};

// Top to bottom when `topToBottom`, else left to right.
inline host::OrderDirection ReadingDirection(bool topToBottom) {
    return topToBottom ? host::OrderDirection::TopToBottom : host::OrderDirection::LeftToRight;
}

}  // namespace text
