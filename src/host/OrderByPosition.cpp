#include "host/OrderByPosition.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <utility>

namespace host {

namespace {

// Below this many keys a comparison sort is as quick.
constexpr std::size_t kRadixFrom = 256;

// key(a) > key(b) as the sorts compare, with NaN above every number and equal to NaN, so
// that both sorts see a strict weak order.
bool Greater(double a, double b) {
    if (std::isnan(a)) return !std::isnan(b);
    if (std::isnan(b)) return false;
    return a > b;
}

// The key's bits as an unsigned number that orders as Greater() does: NaN above every number
// and equal to NaN, -0 equal to +0.
std::uint64_t OrderedBits(double key) {
    if (std::isnan(key)) return ~std::uint64_t{0};
    if (key == 0.0) key = 0.0;
    const auto bits = std::bit_cast<std::uint64_t>(key);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// The places of the keys in a stable ascending order, by a radix sort of their ordered bits:
// for the thousands of texts a tool renumbers, several times quicker than comparisons, whose
// outcome the processor cannot foresee. Only the bits in which some keys differ are sorted, in
// as few passes of at most eleven bits as they need (the counts of one pass stay in the
// nearest cache).
std::vector<std::size_t> RadixOrder(const std::vector<double>& keys) {
    struct Entry {
        std::uint64_t bits;
        std::size_t place;
    };
    constexpr int kMostDigitBits = 11;
    std::vector<Entry> list(keys.size()), spare(keys.size());
    // Positions along a row of texts share most of their bits.
    std::uint64_t shared = ~std::uint64_t{0}, seen = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        list[i] = {OrderedBits(keys[i]), i};
        shared &= list[i].bits;
        seen |= list[i].bits;
    }
    if (const std::uint64_t differing = shared ^ seen; differing != 0) {
        const int lowest = std::countr_zero(differing), span = 64 - std::countl_zero(differing) - lowest;
        const int passes = (span + kMostDigitBits - 1) / kMostDigitBits;
        const int digitBits = (span + passes - 1) / passes;
        const std::uint64_t mask = (std::uint64_t{1} << digitBits) - 1;
        std::array<std::size_t, std::size_t{1} << kMostDigitBits> count;
        for (int pass = 0; pass < passes; ++pass) {
            const int shift = lowest + pass * digitBits;
            std::fill_n(count.begin(), mask + 1, 0);
            for (const Entry& e : list) ++count[(e.bits >> shift) & mask];
            std::size_t at = 0;
            for (std::size_t d = 0; d <= mask; ++d) at += std::exchange(count[d], at);
            for (const Entry& e : list) spare[count[(e.bits >> shift) & mask]++] = e;
            list.swap(spare);
        }
    }
    std::vector<std::size_t> order;
    order.reserve(list.size());
    for (const Entry& e : list) order.push_back(e.place);
    return order;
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
    // Adjacent exchanges never move an entry past an equal one: any stable sort gives the same
    // order, and a radix sort is the quickest for many keys.
    if (variant == OrderVariant::AdjacentExchange && keys.size() >= kRadixFrom) return RadixOrder(keys);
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
