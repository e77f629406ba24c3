#include "text/PickedOrder.h"

#include "host/TextMembers.h"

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

std::vector<cad::EntityPtr> OrderedTexts(const cad::SelectionSetPtr& set, host::OrderDirection direction,
                                         host::OrderVariant variant) {
    const int count = set->Count();
    std::vector<cad::EntityPtr> picked;
    std::vector<double> keys;
    picked.reserve(static_cast<std::size_t>(count));
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        picked.push_back(set->Item(i));
        const cad::Point3 at = host::InsertionPointOf(picked.back());
        keys.push_back(host::PositionKey(at.x, at.y, direction));
    }
    std::vector<cad::EntityPtr> ordered;
    ordered.reserve(picked.size());
    for (const std::size_t place : host::OrderOfKeys(keys, variant)) ordered.push_back(std::move(picked[place]));
    return ordered;
}

}  // namespace text
