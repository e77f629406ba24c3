#pragma once

// Puts picked entities into reading order by their insertion points. The result holds
// handles, so the selection that delivered the entities may be deleted or reused at once; a
// tool that keeps the entities themselves orders their keys alone (OrderOfKeys).

#include <QString>

#include <cstddef>
#include <vector>

namespace host {

enum class OrderDirection {
    LeftToRight,  // key = X
    TopToBottom,  // key = -Y
    BottomToTop,  // key = Y
};

// How entries with equal keys end up. Both sort ascending by key with an exact comparison
// of the 64-bit keys (no tolerance).
enum class OrderVariant {
    // Equal keys keep the input order.
    AdjacentExchange,
    // The pairwise exchange sort: for i = 1..n-1, for j = i+1..n, swap i and j when
    // key(i) > key(j). Equal keys may come out reversed (keys 2, 2, 1 as A, B, C give
    // C, B, A); tools whose results depend on that order rely on exactly this.
    Exchange,
};

// One entity as the ordering needs it: its insertion point and its handle.
struct PositionedHandle {
    double x = 0.0;
    double y = 0.0;
    QString handle;
};

struct OrderedHandle {
    double key = 0.0;
    QString handle;
};

// The sort key of an insertion point in the direction.
double PositionKey(double x, double y, OrderDirection direction);

// The places (indices into `keys`) in ascending key order, by the same rules as OrderByPosition.
std::vector<std::size_t> OrderOfKeys(const std::vector<double>& keys, OrderVariant variant);

// The entries in ascending key order. A NaN key counts as larger than every number and
// equal to another NaN (a coordinate a drawing should never hold, but the order stays
// well defined).
std::vector<OrderedHandle> OrderByPosition(const std::vector<PositionedHandle>& items, OrderDirection direction,
                                           OrderVariant variant);

}  // namespace host
