#include "text/PickedOrder.h"

#include "host/TextMembers.h"
#include "platform/cad/entities/Text.h"
#include "support/HostWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace text {
namespace {

using host::OrderDirection;
using host::OrderVariant;

class PickedOrderTest : public ::testing::Test {
protected:
    // A set of its own holding `texts` in the given order.
    cad::SelectionSetPtr setOf(const std::vector<cad::EntityPtr>& texts) {
        const cad::SelectionSetPtr set = world.doc()->SelectionSets()->Add(QStringLiteral("SET%1").arg(++sets_));
        set->AddItems(texts);
        return set;
    }
    cad::EntityPtr text(double x, double y) {
        return world.doc()->ModelSpace()->AddText(QStringLiteral("T%1").arg(++texts_), {x, y, 0}, 2.5);
    }
    // The order as the tools found it before they kept the members where the set holds them:
    // each member taken out of the set with its key, the keys sorted, the members moved along.
    static std::vector<cad::Entity*> orderedByHand(const cad::SelectionSetPtr& set, OrderDirection direction,
                                                   OrderVariant variant) {
        std::vector<cad::EntityPtr> picked;
        std::vector<double> keys;
        for (int i = 0; i < set->Count(); ++i) {
            picked.push_back(set->Item(i));
            const cad::Point3 at = host::InsertionPointOf(picked.back());
            keys.push_back(host::PositionKey(at.x, at.y, direction));
        }
        std::vector<cad::Entity*> ordered;
        for (const std::size_t place : host::OrderOfKeys(keys, variant)) ordered.push_back(picked[place].get());
        return ordered;
    }
    static std::vector<cad::Entity*> entities(const OrderedGroup& texts) {
        std::vector<cad::Entity*> list;
        for (std::size_t k = 0; k < texts.size(); ++k) list.push_back(texts[k].get());
        return list;
    }

    testsupport::HostWorld world;

private:
    int sets_ = 0;
    int texts_ = 0;
};

constexpr OrderDirection kDirections[] = {OrderDirection::LeftToRight, OrderDirection::TopToBottom,
                                          OrderDirection::BottomToTop};
constexpr OrderVariant kVariants[] = {OrderVariant::AdjacentExchange, OrderVariant::Exchange};

TEST_F(PickedOrderTest, OrdersAsTheMembersTakenOutDid) {
    std::mt19937 random(47);
    // Places on a coarse grid tie often (rows, columns); others hardly ever. Enough texts for
    // the sort that the many take, and a few for the one the few take.
    std::vector<cad::EntityPtr> all;
    for (int i = 0; i < 400; ++i) {
        std::uniform_real_distribution anywhere(-50.0, 50.0);
        const bool onGrid = random() % 4 != 0;
        const double x = onGrid ? 10.0 * static_cast<double>(random() % 6) : anywhere(random);
        const double y = onGrid ? -10.0 * static_cast<double>(random() % 5) : anywhere(random);
        all.push_back(text(x, y));
    }
    for (const std::size_t count : {std::size_t{1}, std::size_t{7}, std::size_t{60}, all.size()}) {
        std::vector<cad::EntityPtr> picked(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
        std::shuffle(picked.begin(), picked.end(), random);
        const cad::SelectionSetPtr set = setOf(picked);
        for (const OrderDirection direction : kDirections)
            for (const OrderVariant variant : kVariants)
                EXPECT_EQ(entities(OrderedGroup(set, direction, variant)), orderedByHand(set, direction, variant))
                    << count << " texts, direction " << static_cast<int>(direction) << ", variant "
                    << static_cast<int>(variant);
    }
}

TEST_F(PickedOrderTest, AnEarlierOrderIsTakenOnlyForTheSameKeysAndRules) {
    // Columns side by side, their texts picked in no order and several on one row: read top to
    // bottom, their keys are the same in each column, ties included.
    auto column = [&](double x, std::vector<double> ys) {
        std::vector<cad::EntityPtr> texts;
        for (const double y : ys) texts.push_back(text(x, y));
        return setOf(texts);
    };
    const std::vector<double> rows{0, -10, 0, -20, -10, 0, -20, -10, -20, 5, 5};
    const cad::SelectionSetPtr first = column(0, rows), second = column(30, rows);
    std::vector<double> moved = rows;
    moved[6] = -21;
    const cad::SelectionSetPtr third = column(60, moved);
    std::vector<double> shorter(rows.begin(), rows.end() - 1);
    const cad::SelectionSetPtr fourth = column(90, shorter);

    // The ties come out otherwise by each variant, so an order taken across variants would show.
    ASSERT_NE(orderedByHand(second, OrderDirection::TopToBottom, OrderVariant::AdjacentExchange),
              orderedByHand(second, OrderDirection::TopToBottom, OrderVariant::Exchange));
    for (const OrderVariant variant : kVariants) {
        const OrderedGroup earlier(first, OrderDirection::TopToBottom, variant);
        for (const cad::SelectionSetPtr& set : {second, third, fourth}) {
            for (const OrderVariant later : kVariants)
                EXPECT_EQ(entities(OrderedGroup(set, OrderDirection::TopToBottom, later, earlier)),
                          orderedByHand(set, OrderDirection::TopToBottom, later))
                    << "variants " << static_cast<int>(variant) << ", " << static_cast<int>(later);
            // The same places read in another direction are other keys.
            EXPECT_EQ(entities(OrderedGroup(set, OrderDirection::LeftToRight, variant, earlier)),
                      orderedByHand(set, OrderDirection::LeftToRight, variant));
        }
    }
}

TEST_F(PickedOrderTest, PlacesOfTheMembersAnEarlierSetHeldAtTheSamePlaceAreNotReadAgain) {
    // A row with ties, picked once, then picked again whole, with a text of another place put
    // in, cut short and made longer; each read in both directions after the first.
    std::vector<cad::EntityPtr> row;
    for (const double x : {30.0, 0.0, 10.0, 0.0, 20.0, 10.0}) row.push_back(text(x, -x / 10));
    const cad::EntityPtr other = text(5, 40), last = text(-5, -9);
    std::vector<cad::EntityPtr> swapped = row, shorter(row.begin(), row.begin() + 3), longer = row;
    swapped[2] = other;
    longer.push_back(last);
    struct Case {
        const char* what;
        std::vector<cad::EntityPtr> picked;
        int reads;  // insertion points read of the later set
    };
    const std::vector<Case> cases{{"the same", row, 0},
                                  {"one other", swapped, 1},
                                  {"shorter", shorter, 0},
                                  {"longer", longer, 1},
                                  {"reversed", {row.rbegin(), row.rend()}, 6}};
    for (const Case& c : cases) {
        for (const OrderDirection direction : kDirections) {
            const OrderedGroup earlier(setOf(row), OrderDirection::LeftToRight, OrderVariant::Exchange);
            const cad::SelectionSetPtr set = setOf(c.picked);
            world.host->startCallLog();
            const std::vector<cad::Entity*> ordered =
                entities(OrderedGroup(set, direction, OrderVariant::Exchange, earlier));
            const std::vector<QString> calls = world.host->callLog();
            EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("InsertionPoint")), c.reads) << c.what;
            EXPECT_EQ(ordered, orderedByHand(set, direction, OrderVariant::Exchange))
                << c.what << ", direction " << static_cast<int>(direction);
        }
    }
}

TEST_F(PickedOrderTest, MembersOutliveTheirSet) {
    std::vector<cad::EntityPtr> picked{text(20, 0), text(0, 0), text(10, 0)};
    const std::vector<cad::Entity*> expected{picked[1].get(), picked[2].get(), picked[0].get()};
    OrderedGroup ordered;
    {
        const cad::SelectionSetPtr set = setOf(picked);
        ordered = OrderedGroup(set, OrderDirection::LeftToRight, OrderVariant::Exchange);
        set->Delete();
        // A later set of its name holds other members.
        world.doc()->SelectionSets()->Add(QStringLiteral("SET1"))->AddItems({text(5, 5)});
    }
    picked.clear();
    ASSERT_EQ(entities(ordered), expected);
    EXPECT_EQ(host::TextStringOf(ordered[0]), QStringLiteral("T2"));
    EXPECT_EQ(host::TextStringOf(ordered[2]), QStringLiteral("T1"));
    // Moved on, the order and its members go along.
    OrderedGroup moved = std::move(ordered);
    EXPECT_EQ(entities(moved), expected);
    EXPECT_EQ(host::TextStringOf(moved[1]), QStringLiteral("T3"));
}

}  // namespace
}  // namespace text
