#include "host/OrderByPosition.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numeric>
#include <utility>

namespace host {

namespace {

// Below this many keys a comparison sort is as quick.
constexpr std::size_t kRadixFrom = 256;

// The key's bits as an unsigned number that orders the keys ascending, exactly (no tolerance),
// with NaN above every number and equal to NaN, and -0 equal to +0: a strict weak order for
// every sort.
std::uint64_t OrderedBits(double key) {
    if (std::isnan(key)) return ~std::uint64_t{0};
    if (key == 0.0) key = 0.0;
    const auto bits = std::bit_cast<std::uint64_t>(key);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

// A key's place in the input and its ordered bits, which sort as the keys do.
struct KeyedPlace {
    std::uint64_t bits;
    std::size_t place;
};

// The keys' places and bits in a stable ascending order, by a radix sort of their ordered bits:
// for the thousands of texts a tool renumbers, several times quicker than comparisons, whose
// outcome the processor cannot foresee. Only the bits in which some keys differ are sorted, in
// as few passes of at most eleven bits as they need (the counts of one pass stay in the
// nearest cache).
std::vector<KeyedPlace> RadixOrder(const std::vector<double>& keys) {
    constexpr int kMostDigitBits = 11;
    std::vector<KeyedPlace> list(keys.size()), spare(keys.size());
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
            for (const KeyedPlace& e : list) ++count[(e.bits >> shift) & mask];
            std::size_t at = 0;
            for (std::size_t d = 0; d <= mask; ++d) at += std::exchange(count[d], at);
            for (const KeyedPlace& e : list) spare[count[(e.bits >> shift) & mask]++] = e;
            list.swap(spare);
        }
    }
    return list;
}

// The keys' places and bits in a stable ascending order.
std::vector<KeyedPlace> StableKeyedOrder(const std::vector<double>& keys) {
    if (keys.size() >= kRadixFrom) return RadixOrder(keys);
    std::vector<KeyedPlace> list(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) list[i] = {OrderedBits(keys[i]), i};
    std::stable_sort(list.begin(), list.end(),
                     [](const KeyedPlace& a, const KeyedPlace& b) { return a.bits < b.bits; });
    return list;
}

// The places of the keys in a stable ascending order.
std::vector<std::size_t> StableOrder(const std::vector<double>& keys) {
    const std::vector<KeyedPlace> list = StableKeyedOrder(keys);
    std::vector<std::size_t> order(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) order[k] = list[k].place;
    return order;
}

// Counts over places 0..n-1 (a Fenwick tree).
class PlaceCounts {
public:
    explicit PlaceCounts(std::size_t n) : tree_(n + 1, 0) {}
    void add(std::size_t place) {
        for (std::size_t i = place + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
    }
    // How many of the places 0..place-1 are counted.
    std::size_t before(std::size_t place) const {
        std::size_t sum = 0;
        for (std::size_t i = place; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }

private:
    std::vector<std::uint32_t> tree_;
};

// The free places among 0..n-1, all free at first, each taken by its rank among those still
// free: a tree of counts over a power of two of places, walked from the top once per taking,
// counting the taken place off on the way down, with no branch the processor has to guess.
class FreePlaces {
public:
    void reset(std::size_t n) {
        span_ = std::bit_ceil(std::max<std::size_t>(n, 1));
        tree_.assign(2 * span_, 0);
        std::fill_n(tree_.begin() + static_cast<std::ptrdiff_t>(span_), n, 1u);
        for (std::size_t node = span_; node-- > 1;) tree_[node] = tree_[2 * node] + tree_[2 * node + 1];
    }
    // Takes the free place of the rank (below the count of free places) and returns it.
    std::size_t take(std::size_t rank) {
        std::size_t node = 1;
        while (node < span_) {
            --tree_[node];
            const std::size_t left = tree_[2 * node];
            // All ones when the place lies right of the left half.
            const std::size_t right = std::size_t{0} - static_cast<std::size_t>(rank >= left);
            rank -= left & right;
            node = 2 * node + (right & 1);
        }
        --tree_[node];
        return node - span_;
    }

private:
    std::size_t span_ = 1;
    std::vector<std::uint32_t> tree_;
};

// The keys in groups of equal keys: the places in a stable ascending order, each place's group
// (the rank of its key among the distinct keys) and where each group starts in that order.
struct KeyGroups {
    std::vector<std::size_t> order;
    std::vector<std::uint32_t> groupOf;
    std::vector<std::size_t> start;
};

// By a sort of all the keys.
KeyGroups GroupSortedKeys(const std::vector<double>& keys) {
    const std::vector<KeyedPlace> sorted = StableKeyedOrder(keys);
    KeyGroups groups;
    groups.order.resize(sorted.size());
    groups.groupOf.resize(sorted.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if (k == 0 || sorted[k].bits != sorted[k - 1].bits) groups.start.push_back(k);
        groups.order[k] = sorted[k].place;
        groups.groupOf[sorted[k].place] = static_cast<std::uint32_t>(groups.start.size() - 1);
    }
    return groups;
}

// By a table of the distinct keys, where they are few beside the entries, as the rows or columns
// of a grid are: one pass over the keys, a sort of the distinct ones alone, and one pass placing
// the entries, which walks the keys in their order. False, with `groups` left as it was, when
// more than `most` keys differ.
bool GroupFewKeys(const std::vector<double>& keys, std::size_t most, KeyGroups& groups) {
    constexpr std::uint32_t kFree = ~std::uint32_t{0};
    const std::size_t n = keys.size();
    std::vector<std::uint64_t> distinct;  // the ordered bits of each key met, by its number
    std::vector<std::uint32_t> table(64, kFree);
    int shift = 58;
    const auto slotOf = [&](std::uint64_t bits) {
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift);
    };
    // The number of each place's key, then its group.
    std::vector<std::uint32_t> groupOf(n);
    std::uint64_t lastBits = 0;
    std::uint32_t last = kFree;
    for (std::size_t place = 0; place < n; ++place) {
        const std::uint64_t bits = OrderedBits(keys[place]);
        // Neighbours in a set often share their key.
        if (bits != lastBits || last == kFree) {
            std::size_t at = slotOf(bits);
            while (table[at] != kFree && distinct[table[at]] != bits) at = (at + 1) & (table.size() - 1);
            if (table[at] == kFree) {
                if (distinct.size() == most) return false;
                table[at] = static_cast<std::uint32_t>(distinct.size());
                distinct.push_back(bits);
                if (distinct.size() * 2 > table.size()) {
                    table.assign(table.size() * 4, kFree);
                    shift -= 2;
                    for (std::uint32_t id = 0; id < distinct.size(); ++id) {
                        std::size_t free = slotOf(distinct[id]);
                        while (table[free] != kFree) free = (free + 1) & (table.size() - 1);
                        table[free] = id;
                    }
                    at = slotOf(bits);
                    while (distinct[table[at]] != bits) at = (at + 1) & (table.size() - 1);
                }
            }
            lastBits = bits;
            last = table[at];
        }
        groupOf[place] = last;
    }
    std::vector<std::uint32_t> byKey(distinct.size());
    for (std::uint32_t id = 0; id < byKey.size(); ++id) byKey[id] = id;
    std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; });
    std::vector<std::uint32_t> rank(distinct.size());
    for (std::uint32_t r = 0; r < byKey.size(); ++r) rank[byKey[r]] = r;
    std::vector<std::size_t> next(distinct.size(), 0);
    for (std::uint32_t& group : groupOf) ++next[group = rank[group]];
    std::size_t at = 0;
    for (std::size_t g = 0; g < next.size(); ++g) at += std::exchange(next[g], at);
    groups.start = next;
    groups.order.resize(n);
    for (std::size_t place = 0; place < n; ++place) groups.order[next[groupOf[place]]++] = place;
    groups.groupOf = std::move(groupOf);
    return true;
}

// The order the pairwise exchanges give, without making them. Pass i carries a running
// minimum from place i to the end and leaves each entry it takes up where the next smaller one
// stood, so an entry of key v moves only when it is that running minimum, and then to the
// first entry smaller than v after it. Larger keys never decide where the entries of key v go:
// read in the input's order, the entries of key v wait in a queue, and each smaller key that
// comes after the first of them sends the queue's front to its back. The queue at the end is
// their order in the result. Each group's queue is kept as a list with a moving front, into
// which each newcomer goes just before the front; where the insertions land is worked out
// backwards over the free places, so the whole costs n log n.
std::vector<std::size_t> PairwiseExchangeOrder(const std::vector<double>& keys) {
    const std::size_t n = keys.size();
    // Stable by key: the groups of equal keys, each in input order.
    KeyGroups groups;
    if (n < kRadixFrom || !GroupFewKeys(keys, n / 4, groups)) groups = GroupSortedKeys(keys);
    std::vector<std::size_t>& order = groups.order;
    const std::vector<std::uint32_t>& groupOf = groups.groupOf;
    const std::vector<std::size_t>& groupStart = groups.start;
    // Distinct keys: no exchange can swap equal ones.
    if (groupStart.size() == n) return std::move(order);
    // How many entries of smaller keys stand before each place in the input: counted in one
    // pass over the input by the groups' ranks, of which there are often far fewer than entries.
    std::vector<std::size_t> smallerBefore(n);
    {
        PlaceCounts seen(groupStart.size());
        for (std::size_t place = 0; place < n; ++place) {
            smallerBefore[place] = seen.before(groupOf[place]);
            seen.add(groupOf[place]);
        }
    }
    std::vector<std::size_t> insertAt, arranged;
    FreePlaces free;
    for (std::size_t g = 0; g < groupStart.size(); ++g) {
        const std::size_t begin = groupStart[g];
        const std::size_t size = (g + 1 < groupStart.size() ? groupStart[g + 1] : n) - begin;
        if (size < 2) continue;
        // Where each member goes into the list, and where the front stands at the end. The
        // smaller keys after a member are those before the next one, or all `begin` of them
        // after the last, less those before itself.
        insertAt.assign(size, 0);
        std::size_t front = 0;
        bool turned = false;
        for (std::size_t k = 0; k < size; ++k) {
            if (k > 0) insertAt[k] = front++;
            const std::size_t later = k + 1 < size ? smallerBefore[order[begin + k + 1]] : begin;
            std::size_t turns = later - smallerBefore[order[begin + k]];
            if (turns > k) turns %= k + 1;
            turned = turned || turns != 0;
            front += turns;
            if (front > k) front -= k + 1;
        }
        // A queue that never turned gives its members out in the order they came.
        if (!turned) continue;
        // The last one in takes its place among all free places, each earlier one among
        // those left.
        free.reset(size);
        arranged.assign(size, 0);
        for (std::size_t k = size; k-- > 0;) arranged[free.take(insertAt[k])] = order[begin + k];
        for (std::size_t k = 0; k < size; ++k) order[begin + k] = arranged[(front + k) % size];
    }
    return std::move(order);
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
    // Entries picked already in order (a column's texts read top to bottom, in the order they
    // were drawn) meet no exchange of either kind: they stay as they came.
    const auto inOrder = [](double a, double b) { return OrderedBits(a) <= OrderedBits(b); };
    if (std::adjacent_find(keys.begin(), keys.end(), std::not_fn(inOrder)) == keys.end()) {
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        return order;
    }
    // Adjacent exchanges never move an entry past an equal one: any stable sort gives the same
    // order.
    return variant == OrderVariant::Exchange ? PairwiseExchangeOrder(keys) : StableOrder(keys);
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
