#pragma once

// Picked texts in reading order: their handles, so that the tools can reach each text again
// after the selection set is gone or reused, or the texts themselves, for a tool that uses them
// at once.

#include "host/OrderByPosition.h"
#include "platform/cad/SelectionSet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace forms {
class ProgressStrip;
}

namespace text {

// Reads every member's insertion point and handle once, in the set's order, and sorts.
QStringList OrderedHandles(const cad::SelectionSetPtr& set, host::OrderDirection direction, host::OrderVariant variant);

// For a loop over members of a set in an order of its own (reading order), which lands anywhere
// in the set's list and the drawing at each turn: asks, in three stages 8 turns apart, for where
// the set holds a text, then for the text itself (where it starts is at hand by then), then for
// its contents.
inline void AskAheadInOrder(const std::vector<const cad::EntityPtr*>& ordered, std::size_t turn) {
    constexpr std::size_t kAhead = cad::kAskAheadTurns;
    if (turn + 3 * kAhead < ordered.size()) __builtin_prefetch(ordered[turn + 3 * kAhead]);
    if (turn + 2 * kAhead < ordered.size()) (*ordered[turn + 2 * kAhead])->askAhead();
    if (turn + kAhead < ordered.size()) (*ordered[turn + kAhead])->askAheadHeld();
}

// The members of a set in reading order, for a tool that uses them at once: their handles are
// neither read nor looked up again. They are kept where the set holds them, by a walk of it, for
// as long as this lives, even when the set is deleted or reused meanwhile: no count of owners is
// taken of each, and none given back once more across the drawing when they are let go.
class OrderedGroup {
public:
    OrderedGroup() = default;
    // Reads every member (Item) and its insertion point once, in the set's order; sorts when
    // the order is first asked for. `strip`, if given, steps once for each member read.
    OrderedGroup(cad::SelectionSetPtr set, host::OrderDirection direction, host::OrderVariant variant,
                 forms::ProgressStrip* strip = nullptr);
    // The same, for a set picked after `earlier`, with no text moved in between: a member that
    // `earlier` holds at the same place in its set (the same window picked again) is not read
    // again, its insertion point is the one `earlier` read. Where `earlier` was ordered by the
    // same variant and every key is the one `earlier` had at the same place (two columns side
    // by side read top to bottom, or two rows read left to right), the order is that of
    // `earlier`, not sorted again.
    OrderedGroup(cad::SelectionSetPtr set, host::OrderDirection direction, host::OrderVariant variant,
                 const OrderedGroup& earlier, forms::ProgressStrip* strip = nullptr);
    OrderedGroup(OrderedGroup&&) noexcept = default;
    OrderedGroup& operator=(OrderedGroup&& other) noexcept;
    ~OrderedGroup() = default;

    std::size_t size() const { return members_.size(); }
    const cad::EntityPtr& operator[](std::size_t k) const { return *ordered()[k]; }

    // For a loop in reading order (see AskAheadInOrder).
    void askAhead(std::size_t turn) const { AskAheadInOrder(ordered(), turn); }

    // The members in the order the set holds them, each with its place in reading order. A set
    // holds what a window picked in the drawing's order, about the order of the drawing in
    // memory: a loop that only writes each member by its place in reading order walks memory in
    // order this way, where reading order would land anywhere in it at each turn.
    struct Placed {
        const cad::EntityPtr* member;
        std::size_t place;
    };
    std::vector<Placed> inSetOrder() const;

private:
    // The places of the members in reading order, found when a group first needs them (a tool
    // that takes the members in the set's order needs none), and shared by the groups whose
    // keys are the same.
    struct Order {
        std::vector<std::size_t> places;
        bool found = false;
    };
    const std::vector<const cad::EntityPtr*>& ordered() const {
        if (ordered_.size() != members_.size()) putInOrder();
        return ordered_;
    }
    void putInOrder() const;

    cad::SelectionSetPtr set_;  // outlives the walk
    std::unique_ptr<cad::SelectionSet::Walk> walk_;
    // In the set's order: the members, their insertion points (x, y) and sort keys.
    std::vector<const cad::EntityPtr*> members_;
    std::vector<std::array<double, 2>> points_;
    std::vector<double> keys_;
    std::shared_ptr<Order> order_;
    mutable std::vector<const cad::EntityPtr*> ordered_;
    host::OrderVariant variant_ = host::OrderVariant::AdjacentExchange;
};

// Top to bottom when `topToBottom`, else left to right.
inline host::OrderDirection ReadingDirection(bool topToBottom) {
    return topToBottom ? host::OrderDirection::TopToBottom : host::OrderDirection::LeftToRight;
}

}  // namespace text
