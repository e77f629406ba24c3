#include "host/OrderByPosition.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

namespace {

// key(a) > key(b) as the sorts compare, with NaN above every number and equal to NaN, so
// that both sorts see a strict weak order.
bool Greater(double a, double b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a > b;
}

}  // namespace

double PositionKey(double x, double y, OrderDirection direction) {
    switch (direction) {
    case OrderDirection::LeftToRight: return x;
    case OrderDirection::TopToBottom: return -y;
    case OrderDirection::BottomToTop: return y;
    }
    return x;
}

std::vector<std::size_t> OrderOfKeys(const std::vector<double>& keys, OrderVariant variant) {
    // Keys and places side by side: the sorts move small entries, not what they stand for.
    struct Entry {
        double key;
        std::size_t place;
    };
    std::vector<Entry> list;
    list.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) list.push_back({keys[i], i});

    if (variant == OrderVariant::AdjacentExchange) {
        // Adjacent exchanges never move an entry past an equal one: a stable sort gives
        // the same order.
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return Greater(b.key, a.key); });
    } else {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (Greater(list[i].key, list[j].key)) std::swap(list[i], list[j]);
            }
        }
    }
    std::vector<std::size_t> order;
    order.reserve(list.size());
    for (const Entry& e : list) order.push_back(e.place);
    return order;
}

std::vector<OrderedHandle> OrderByPosition(const std::vector<PositionedHandle>& items, OrderDirection direction,
                                           OrderVariant variant) {
    std::vector<double> keys;
    keys.reserve(items.size());
    for (const PositionedHandle& item : items) keys.push_back(PositionKey(item.x, item.y, direction));
    std::vector<OrderedHandle> list;
    list.reserve(items.size());
    for (std::size_t place : OrderOfKeys(keys, variant)) list.push_back({keys[place], items[place].handle});
    return list;
}

}  // namespace host
