// Drawing orders found by an area query, some in rows where the index keeps them and some one
// by one, come out in increasing order whatever the bound asks of the sort: a few sorted by
// comparison, and one, two or three passes of digits.

#include "platform/cad/memory/SortOrders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

using cad::memory::SpatialIndex;

struct SortCase {
    const char* name;
    std::uint64_t bound;
    std::size_t count;
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortOrdersTable : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortOrdersTable, RowsAndLooseOrdersComeOutInIncreasingOrder) {
    const SortCase& c = GetParam();
    std::mt19937_64 random(c.bound);
    std::unordered_set<std::uint32_t> seen;
    std::vector<std::uint32_t> all;
    while (all.size() < c.count) {
        const auto order = static_cast<std::uint32_t>(random() % c.bound);
        if (seen.insert(order).second) all.push_back(order);
    }
    // Rows of a leaf's sixteen and of larger nodes, the rest one by one.
    std::vector<SpatialIndex::Row> rows;
    std::vector<std::uint32_t> loose;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t length = std::min<std::size_t>(at % 3 == 0 ? 16 : at % 3 == 1 ? 256 : 5, all.size() - at);
        if (at % 3 == 2)
            loose.insert(loose.end(), all.begin() + static_cast<std::ptrdiff_t>(at),
                         all.begin() + static_cast<std::ptrdiff_t>(at + length));
        else
            rows.push_back({all.data() + at, length});
        at += length;
    }
    std::vector<std::uint32_t> expected = all;
    std::sort(expected.begin(), expected.end());

    std::vector<std::uint32_t> spare, looseCopy = loose, out32{7, 7};
    cad::memory::sortOrders(rows, looseCopy, spare, c.bound, out32);
    EXPECT_EQ(out32, expected);
    std::vector<std::uint64_t> out64;
    cad::memory::sortOrders(rows, loose, spare, c.bound, out64);
    EXPECT_EQ(out64, std::vector<std::uint64_t>(expected.begin(), expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Bounds, SortOrdersTable,
                         ::testing::Values(SortCase{"few", 1000, 40}, SortCase{"onePass", 2000, 700},
                                           SortCase{"twoPasses", 1'000'000, 5000},
                                           SortCase{"threePasses", 4'000'000'000, 5000},
                                           SortCase{"manyOfASmallBound", 5000, 4999}),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

}  // namespace
