#include "host/OrderByPosition.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>

using namespace host;

namespace {

QStringList Handles(const std::vector<OrderedHandle>& list) {
    QStringList out;
    for (const auto& e : list) out << e.handle;
    return out;
}

std::vector<PositionedHandle> AtX(std::initializer_list<std::pair<double, const char*>> xs) {
    std::vector<PositionedHandle> items;
    for (const auto& [x, h] : xs) items.push_back({x, 0.0, QString::fromLatin1(h)});
    return items;
}

std::vector<PositionedHandle> AtY(std::initializer_list<std::pair<double, const char*>> ys) {
    std::vector<PositionedHandle> items;
    for (const auto& [y, h] : ys) items.push_back({0.0, y, QString::fromLatin1(h)});
    return items;
}

TEST(OrderByPosition, EqualKeysDependOnTheVariant) {
    const struct {
        std::vector<PositionedHandle> items;
        OrderDirection direction;
        QStringList adjacent;
        QStringList exchange;
    } cases[] = {
        // Keys 2, 2, 1 in set order A, B, C.
        {AtX({{2, "A"}, {2, "B"}, {1, "C"}}), OrderDirection::LeftToRight, {"C", "A", "B"}, {"C", "B", "A"}},
        // A baseline of texts (equal Y) read top to bottom, with one text above them.
        {AtY({{5, "A"}, {5, "B"}, {9, "C"}}), OrderDirection::TopToBottom, {"C", "A", "B"}, {"C", "B", "A"}},
        // A column (equal X): nothing smaller follows, so both keep the set order.
        {AtX({{3, "A"}, {3, "B"}, {3, "C"}}), OrderDirection::LeftToRight, {"A", "B", "C"}, {"A", "B", "C"}},
        {AtY({{1, "A"}, {1, "B"}, {0, "C"}, {1, "D"}}),
         OrderDirection::BottomToTop,
         {"C", "A", "B", "D"},
         {"C", "B", "A", "D"}},
        {{}, OrderDirection::LeftToRight, {}, {}},
        {AtX({{7, "A"}}), OrderDirection::TopToBottom, {"A"}, {"A"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Handles(OrderByPosition(c.items, c.direction, OrderVariant::AdjacentExchange)), c.adjacent);
        EXPECT_EQ(Handles(OrderByPosition(c.items, c.direction, OrderVariant::Exchange)), c.exchange);
    }
}

TEST(OrderByPosition, DirectionChoosesTheCoordinateAndKeysMoveWithHandles) {
    // B is top-left, C bottom-right, A in between.
    const std::vector<PositionedHandle> items = {{5, 5, "A"}, {0, 10, "B"}, {10, 0, "C"}, {-1, -1, "D"}};
    for (OrderVariant v : {OrderVariant::AdjacentExchange, OrderVariant::Exchange}) {
        const auto leftToRight = OrderByPosition(items, OrderDirection::LeftToRight, v);
        EXPECT_EQ(Handles(leftToRight), QStringList({"D", "B", "A", "C"}));
        EXPECT_EQ(leftToRight[1].key, 0.0);
        EXPECT_EQ(leftToRight[3].key, 10.0);

        const auto topToBottom = OrderByPosition(items, OrderDirection::TopToBottom, v);
        EXPECT_EQ(Handles(topToBottom), QStringList({"B", "A", "C", "D"}));
        EXPECT_EQ(topToBottom[0].key, -10.0);
        EXPECT_EQ(topToBottom[3].key, 1.0);

        EXPECT_EQ(Handles(OrderByPosition(items, OrderDirection::BottomToTop, v)), QStringList({"D", "C", "A", "B"}));
    }
}

TEST(OrderByPosition, ComparesKeysExactly) {
    const double y = 100.0;
    const auto items = AtY({{y, "low"}, {std::nextafter(y, 200.0), "high"}});
    for (OrderVariant v : {OrderVariant::AdjacentExchange, OrderVariant::Exchange})
        EXPECT_EQ(Handles(OrderByPosition(items, OrderDirection::TopToBottom, v)), QStringList({"high", "low"}));
}

// The loops as written for the pairwise variant's contract and for the adjacent one.
std::vector<OrderedHandle> AdjacentExchangeByHand(std::vector<OrderedHandle> list) {
    for (std::size_t m = list.size(); m-- > 1;)
        for (std::size_t j = 0; j < m; ++j)
            if (list[j].key > list[j + 1].key) std::swap(list[j], list[j + 1]);
    return list;
}

TEST(OrderByPosition, AdjacentVariantMatchesAdjacentExchangesOnManyTies) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> size(0, 60);
    std::uniform_int_distribution<int> coordinate(-3, 3);  // few distinct keys, many ties
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<PositionedHandle> items;
        std::vector<OrderedHandle> expected;
        const int n = size(random);
        for (int i = 0; i < n; ++i) {
            const double x = coordinate(random) * 0.5;
            items.push_back({x, 0.0, QString::number(i, 16)});
            expected.push_back({x, QString::number(i, 16)});
        }
        EXPECT_EQ(Handles(OrderByPosition(items, OrderDirection::LeftToRight, OrderVariant::AdjacentExchange)),
                  Handles(AdjacentExchangeByHand(expected)))
            << "trial " << trial;
    }
}

// Many keys take another sort: it must keep the same order, ties, signs, zeros of both signs
// and infinities included, whether the keys differ in all their bits or in a few of them (a
// grid of texts, positions close together).
TEST(OrderByPosition, AdjacentVariantMatchesAdjacentExchangesForManyKeys) {
    std::mt19937 random(20261215);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> special{0.0, -0.0, inf, -inf, 1e-300, -1e-300, 1e300, 4.5, -4.5};
    std::uniform_int_distribution<std::size_t> pickSpecial(0, special.size() - 1);
    std::uniform_real_distribution<double> anywhere(-1e6, 1e6), near(1000.0, 1000.5);
    const std::vector<std::pair<const char*, std::function<double(int)>>> kinds{
        {"mixed",
         [&](int i) {
             const int kind = i % 4;
             return kind == 0   ? special[pickSpecial(random)]
                    : kind == 1 ? std::round(anywhere(random) / 1e5)  // few keys, many ties
                                : anywhere(random);
         }},
        {"grid", [](int i) { return 10.0 * (i % 100); }},
        {"near", [&](int) { return near(random); }},
        {"two", [](int i) { return i % 3 == 0 ? 2.0 : 3.0; }},
    };
    for (const auto& [name, keyOf] : kinds) {
        for (const int n : {255, 256, 257, 700, 1500}) {
            std::vector<PositionedHandle> items;
            std::vector<OrderedHandle> expected;
            for (int i = 0; i < n; ++i) {
                const double x = keyOf(i);
                items.push_back({x, 0.0, QString::number(i, 16)});
                expected.push_back({x, QString::number(i, 16)});
            }
            EXPECT_EQ(Handles(OrderByPosition(items, OrderDirection::LeftToRight, OrderVariant::AdjacentExchange)),
                      Handles(AdjacentExchangeByHand(expected)))
                << name << ", " << n << " keys";
        }
    }
}

// The pairwise exchanges as first written, with the comparison of the order (NaN above every
// number and equal to another NaN): what the quicker routine has to give, ties included.
std::vector<std::size_t> PairwiseExchangesByHand(const std::vector<double>& keys) {
    const auto greater = [](double a, double b) {
        if (std::isnan(a)) return !std::isnan(b);
        return !std::isnan(b) && a > b;
    };
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (greater(keys[order[i]], keys[order[j]])) std::swap(order[i], order[j]);
    return order;
}

TEST(OrderByPosition, ExchangeVariantMatchesThePairwiseExchanges) {
    std::mt19937 random(47);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> special{0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), 1e-300, 4.5, -4.5};
    std::uniform_int_distribution<std::size_t> pickSpecial(0, special.size() - 1);
    std::uniform_real_distribution<double> anywhere(-1e6, 1e6);
    const std::vector<std::pair<const char*, std::function<double(int)>>> kinds{
        {"distinct", [&](int) { return anywhere(random); }},
        {"two keys", [&](int) { return static_cast<double>(random() % 2); }},
        {"few keys", [&](int) { return static_cast<double>(random() % 5); }},
        {"rows", [&](int i) { return i % 3 == 0 ? static_cast<double>(random() % 40) : 10.0 * (i % 7); }},
        {"falling", [](int i) { return static_cast<double>(-(i / 3)); }},
        // Already in order, ties and -0 beside +0 included: rows of a grid read top to bottom.
        {"rising", [](int i) { return i / 3 == 5 && i % 2 ? -0.0 : static_cast<double>(i / 3 - 5); }},
        // A grid picked row by row and read column by column.
        {"grid columns", [](int i) { return 10.0 * (i % 12); }},
        {"special", [&](int i) { return i % 2 ? special[pickSpecial(random)] : static_cast<double>(random() % 3); }},
    };
    for (const auto& [name, keyOf] : kinds) {
        for (const int n : {0, 1, 2, 3, 5, 8, 40, 255, 256, 900}) {
            for (int trial = 0; trial < (n < 50 ? 40 : 3); ++trial) {
                std::vector<double> keys;
                for (int i = 0; i < n; ++i) keys.push_back(keyOf(i));
                ASSERT_EQ(OrderOfKeys(keys, OrderVariant::Exchange), PairwiseExchangesByHand(keys))
                    << name << ", " << n << " keys, trial " << trial;
            }
        }
    }
}

TEST(OrderByPosition, HoldsMoreThanSixteenBitCounts) {
    std::vector<PositionedHandle> items;
    for (int i = 0; i < 40000; ++i) items.push_back({0.0, static_cast<double>(i % 7), QString::number(i)});
    const auto list = OrderByPosition(items, OrderDirection::TopToBottom, OrderVariant::AdjacentExchange);
    ASSERT_EQ(list.size(), 40000u);
    EXPECT_EQ(list.front().handle, QStringLiteral("6"));     // first text at the top row
    EXPECT_EQ(list.back().handle, QStringLiteral("39998"));  // last text of the bottom row
}

TEST(OrderByPosition, NaNKeysGoLast) {
    const auto items = AtX({{std::nan(""), "N"}, {2, "B"}, {1, "A"}});
    for (OrderVariant v : {OrderVariant::AdjacentExchange, OrderVariant::Exchange})
        EXPECT_EQ(Handles(OrderByPosition(items, OrderDirection::LeftToRight, v)), QStringList({"A", "B", "N"}));
    // As many keys as take the quicker sort: NaNs of either sign last, in the set's order.
    std::vector<double> keys;
    for (int i = 0; i < 600; ++i) keys.push_back(i % 3 == 0 ? (i % 2 ? -std::nan("") : std::nan("")) : 600.0 - i);
    const std::vector<std::size_t> order = OrderOfKeys(keys, OrderVariant::AdjacentExchange);
    ASSERT_EQ(order.size(), keys.size());
    for (std::size_t k = 0; k < 400; ++k) EXPECT_FALSE(std::isnan(keys[order[k]])) << k;
    for (std::size_t k = 400; k < 600; ++k) EXPECT_EQ(order[k], 3 * (k - 400)) << k;
    for (std::size_t k = 1; k < 400; ++k) EXPECT_LT(keys[order[k - 1]], keys[order[k]]) << k;
}

// A tool that keeps the picked entities themselves orders their keys alone: the places come
// back in the order the handles would.
TEST(OrderOfKeys, GivesThePlacesInTheOrderOfTheHandles) {
    const std::vector<PositionedHandle> items{{2, 5, "A"}, {2, -1, "B"}, {1, 3, "C"}, {std::nan(""), 0, "N"}};
    for (OrderDirection d : {OrderDirection::LeftToRight, OrderDirection::TopToBottom, OrderDirection::BottomToTop}) {
        for (OrderVariant v : {OrderVariant::AdjacentExchange, OrderVariant::Exchange}) {
            std::vector<double> keys;
            for (const auto& item : items) keys.push_back(PositionKey(item.x, item.y, d));
            QStringList byPlaces;
            for (std::size_t place : OrderOfKeys(keys, v)) byPlaces << items[place].handle;
            EXPECT_EQ(byPlaces, Handles(OrderByPosition(items, d, v)));
        }
    }
    EXPECT_EQ(OrderOfKeys({2, 2, 1}, OrderVariant::Exchange), (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_EQ(OrderOfKeys({2, 2, 1}, OrderVariant::AdjacentExchange), (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_TRUE(OrderOfKeys({}, OrderVariant::Exchange).empty());
}

}  // namespace
