#include "text/PickedOrder.h"

#include "host/TextMembers.h"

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

OrderedTexts::OrderedTexts(const cad::SelectionSetPtr& set, host::OrderDirection direction,
                           host::OrderVariant variant) {
    const int count = set->Count();
    std::vector<double> keys;
    picked_.reserve(static_cast<std::size_t>(count));
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        picked_.push_back(set->Item(i));
        const cad::Point3 at = host::InsertionPointOf(picked_.back());
        keys.push_back(host::PositionKey(at.x, at.y, direction));
    }
    ordered_.reserve(picked_.size());
    for (const std::size_t place : host::OrderOfKeys(keys, variant)) ordered_.push_back(&picked_[place]);
}

OrderedTexts::OrderedTexts(std::vector<cad::EntityPtr> picked) : picked_(std::move(picked)) {
    ordered_.reserve(picked_.size());
    for (const cad::EntityPtr& entity : picked_) ordered_.push_back(&entity);
}

}  // namespace text
