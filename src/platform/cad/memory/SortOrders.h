#pragma once

#include "platform/cad/memory/SpatialIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace cad::memory {

// Puts the drawing orders of `rows` and `loose`, all below `bound`, in increasing order into
// `out`. Many are sorted by their digits, the lowest first, in as few passes as `bound` needs
// (two for a million), the first reading the rows where the index keeps them, the last writing
// `out`: a window's thousands of finds cost a few passes over them, where comparing them costs
// many. The digits are made as narrow as the passes allow (ten bits each for a million): the
// counts of a narrower digit take fewer lines of the cache, and so do the places each pass
// writes to. `loose` and `spare` are left as scratch.
template <class Order>
void sortOrders(const std::vector<SpatialIndex::Row>& rows, std::vector<std::uint32_t>& loose,
                std::vector<std::uint32_t>& spare, std::uint64_t bound, std::vector<Order>& out) {
    std::size_t total = loose.size();
    for (const SpatialIndex::Row& row : rows) total += row.count;
    constexpr std::size_t kFew = 64;
    if (total <= kFew) {
        for (const SpatialIndex::Row& row : rows) loose.insert(loose.end(), row.orders, row.orders + row.count);
        std::sort(loose.begin(), loose.end());
        out.assign(loose.begin(), loose.end());
        return;
    }
    auto eachOrder = [&](auto&& take) {
        // Most rows are a leaf's sixteen orders, each on a line of its own somewhere in the
        // index: the line of a row a few ahead is asked for while one is read.
        constexpr std::size_t kRowsAhead = 8;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r + kRowsAhead < rows.size()) __builtin_prefetch(rows[r + kRowsAhead].orders);
            const SpatialIndex::Row& row = rows[r];
            for (std::size_t i = 0; i < row.count; ++i) take(row.orders[i]);
        }
        for (const std::uint32_t order : loose) take(order);
    };
    constexpr unsigned kMaxDigit = 11;
    constexpr std::size_t kMaxPlaces = std::size_t{1} << kMaxDigit;
    constexpr unsigned kMaxPasses = 3;  // orders below 2^33: more than a container holds
    const unsigned bits = std::max(1u, static_cast<unsigned>(std::bit_width(bound > 0 ? bound - 1 : 0)));
    const unsigned passes = std::min(kMaxPasses, (bits + kMaxDigit - 1) / kMaxDigit);
    const unsigned digit = std::min(kMaxDigit, (bits + passes - 1) / passes);
    const std::uint32_t mask = (std::uint32_t{1} << digit) - 1;
    const std::size_t placeCount = std::size_t{1} << digit;
    // Every pass's counts in one reading of the orders, the passes spelled out.
    std::array<std::array<std::uint32_t, kMaxPlaces>, kMaxPasses> places;
    for (unsigned p = 0; p < passes; ++p) std::fill_n(places[p].begin(), placeCount, 0u);
    auto count = [&]<unsigned kPasses>() {
        eachOrder([&](std::uint32_t order) {
            for (unsigned p = 0; p < kPasses; ++p) ++places[p][(order >> (p * digit)) & mask];
        });
    };
    if (passes == 1)
        count.template operator()<1>();
    else if (passes == 2)
        count.template operator()<2>();
    else
        count.template operator()<3>();
    for (unsigned p = 0; p < passes; ++p) {
        std::uint32_t at = 0;
        for (std::size_t d = 0; d < placeCount; ++d) at += std::exchange(places[p][d], at);
    }
    out.resize(total);
    if (passes == 1) {
        Order* const to = out.data();
        eachOrder([&, place = places[0].data()](std::uint32_t order) { to[place[order & mask]++] = order; });
        return;
    }
    // The first pass reads the rows and the loose orders, each later one what the one before
    // wrote, into `spare` and `loose` by turns.
    spare.resize(total);
    eachOrder(
        [&, to = spare.data(), place = places[0].data()](std::uint32_t order) { to[place[order & mask]++] = order; });
    std::vector<std::uint32_t>* from = &spare;
    std::vector<std::uint32_t>* next = &loose;
    for (unsigned p = 1; p + 1 < passes; ++p) {
        next->resize(total);
        const unsigned shift = p * digit;
        std::uint32_t* const to = next->data();
        std::uint32_t* const place = places[p].data();
        for (const std::uint32_t order : *from) to[place[(order >> shift) & mask]++] = order;
        std::swap(from, next);
    }
    const unsigned shift = (passes - 1) * digit;
    Order* const to = out.data();
    std::uint32_t* const place = places[passes - 1].data();
    for (const std::uint32_t order : *from) to[place[(order >> shift) & mask]++] = order;
}

}  // namespace cad::memory
