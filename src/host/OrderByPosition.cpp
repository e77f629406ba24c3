#include "host/OrderByPosition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

namespace {

double KeyOf(const PositionedHandle& item, OrderDirection direction) {
    switch (direction) {
    case OrderDirection::LeftToRight: return item.x;
    case OrderDirection::TopToBottom: return -item.y;
    case OrderDirection::BottomToTop: return item.y;
    }
    return item.x;
}

// key(a) > key(b) as the sorts compare, with NaN above every number and equal to NaN, so
// that both sorts see a strict weak order.
bool Greater(double a, double b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a > b;
}

}  // namespace

std::vector<OrderedHandle> OrderByPosition(const std::vector<PositionedHandle>& items, OrderDirection direction,
                                           OrderVariant variant) {
    std::vector<OrderedHandle> list;
    list.reserve(items.size());
    for (const PositionedHandle& item : items) list.push_back({KeyOf(item, direction), item.handle});

    if (variant == OrderVariant::AdjacentExchange) {
        // Adjacent exchanges never move an entry past an equal one: a stable sort gives
        // the same order.
        std::stable_sort(list.begin(), list.end(),
                         [](const OrderedHandle& a, const OrderedHandle& b) { return Greater(b.key, a.key); });
    } else {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (Greater(list[i].key, list[j].key)) std::swap(list[i], list[j]);
            }
        }
    }
    return list;
}

}  // namespace host
