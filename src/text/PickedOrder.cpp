#include "text/PickedOrder.h"

#include "forms/ProgressStrip.h"
#include "host/TextMembers.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace text {

QStringList OrderedHandles(const cad::SelectionSetPtr& set, host::OrderDirection direction,
                           host::OrderVariant variant) {
    const int count = set->Count();
    std::vector<host::PositionedHandle> positions;
    positions.reserve(count);
    for (int i = 0; i < count; ++i) {
        const cad::EntityPtr entity = set->Item(i);
        const cad::Point3 at = host::InsertionPointOf(entity);
        positions.push_back({at.x, at.y, entity->Handle()});
    }
    QStringList handles;
    handles.reserve(count);
    for (const host::OrderedHandle& entry : host::OrderByPosition(positions, direction, variant))
        handles.push_back(entry.handle);
    return handles;
}

OrderedGroup::OrderedGroup(cad::SelectionSetPtr set, host::OrderDirection direction, host::OrderVariant variant,
                           forms::ProgressStrip* strip)
    : OrderedGroup(std::move(set), direction, variant, OrderedGroup(), strip) {}

OrderedGroup::OrderedGroup(cad::SelectionSetPtr set, host::OrderDirection direction, host::OrderVariant variant,
                           const OrderedGroup& earlier, forms::ProgressStrip* strip)
    : set_(std::move(set)), variant_(variant) {
    const auto count = static_cast<std::size_t>(set_->Count());
    // The first pass reads the places alone; the tool's loop asks for the contents in its order.
    walk_ = std::make_unique<cad::SelectionSet::Walk>(*set_, cad::SelectionSet::Walk::Reads::Members);
    members_.reserve(count);
    points_.reserve(count);
    keys_.reserve(count);
    // A window picked again holds the same texts in the same order: their places are known, and
    // reading them again would visit every text across the drawing's memory once more.
    const std::size_t known = std::min(count, earlier.members_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (strip != nullptr) strip->Step();
        const cad::EntityPtr& member = walk_->item(static_cast<int>(i));
        members_.push_back(&member);
        if (i < known && earlier.members_[i]->get() == member.get()) {
            points_.push_back(earlier.points_[i]);
        } else {
            const cad::Point3 at = host::InsertionPointOf(member);
            points_.push_back({at.x, at.y});
        }
        keys_.push_back(host::PositionKey(points_.back()[0], points_.back()[1], direction));
    }
    // The order depends on the keys and the variant alone. Keys equal bit for bit order alike;
    // the few the sort counts equal in other bits (-0 and +0, NaNs) are merely sorted again.
    const bool same = earlier.order_ && earlier.variant_ == variant && earlier.keys_.size() == keys_.size() &&
                      std::memcmp(earlier.keys_.data(), keys_.data(), keys_.size() * sizeof(double)) == 0;
    order_ = same ? earlier.order_ : std::make_shared<Order>();
}

void OrderedGroup::putInOrder() const {
    if (!order_->found) {
        order_->places = host::OrderOfKeys(keys_, variant_);
        order_->found = true;
    }
    ordered_.clear();
    ordered_.reserve(members_.size());
    for (const std::size_t place : order_->places) ordered_.push_back(members_[place]);
}

std::vector<OrderedGroup::Placed> OrderedGroup::inSetOrder() const {
    if (members_.empty()) return {};
    const std::vector<const cad::EntityPtr*>& ordered = this->ordered();
    const std::vector<std::size_t>& order = order_->places;
    std::vector<Placed> placed(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) placed[order[k]] = {ordered[k], k};
    return placed;
}

OrderedGroup& OrderedGroup::operator=(OrderedGroup&& other) noexcept {
    // The walk ends before the set it walks may go.
    walk_.reset();
    set_ = std::move(other.set_);
    walk_ = std::move(other.walk_);
    members_ = std::move(other.members_);
    points_ = std::move(other.points_);
    keys_ = std::move(other.keys_);
    order_ = std::move(other.order_);
    ordered_ = std::move(other.ordered_);
    variant_ = other.variant_;
    return *this;
}

}  // namespace text
