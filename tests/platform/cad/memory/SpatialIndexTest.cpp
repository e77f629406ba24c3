// The built-in host's spatial index against a plain list of the boxes it was given: random runs
// of taking in, moving a little, moving far, hiding (no extents), removing, taking in again and
// querying, large enough to cross every point where the index packs its tree anew.

#include "platform/cad/memory/SpatialIndex.h"
#include "platform/cad/memory/PackedRTree.h"

#include "platform/cad/entities/Line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using cad::geometry::Box;
using cad::memory::PackedRTree;
using cad::memory::SpatialIndex;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Box boxAt(double x0, double y0, double x1, double y1) {
    Box b;
    b.add(x0, y0);
    b.add(x1, y1);
    return b;
}

// What the index is given, kept plainly: one entity per drawing order, indexed or not.
struct IndexedDrawing {
    std::vector<std::shared_ptr<cad::Line>> entities;
    std::vector<bool> indexed;
    std::vector<Box> boxes;
    SpatialIndex index;
    std::mt19937 rng{20261215};

    explicit IndexedDrawing(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) entities.push_back(cad::Line::create({0, 0, 0}, {1, 1, 0}));
        indexed.assign(count, false);
        boxes.assign(count, Box{});
    }

    // Every entity in one row of boxes, 10 apart, and the tree packed with them.
    void packRow() {
        for (std::size_t i = 0; i < entities.size(); ++i) insert(i, boxAt(i * 10.0, 0, i * 10.0 + 5, 5));
        expectQuery(boxAt(-100, -100, entities.size() * 10.0 + 100, 100));
    }

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // A box somewhere in a 1000 x 1000 drawing: mostly small, some points and lines of no width,
    // a few long ones, a few without extents, a few running off to infinity (as a ray's).
    Box freshBox() {
        if (chance(0.03)) return Box{};
        const double x = uniform(0, 1000), y = uniform(0, 1000);
        if (chance(0.01)) return boxAt(x, y, chance(0.5) ? kInfinity : -kInfinity, y);
        if (chance(0.1)) return boxAt(x, y, x, y);
        if (chance(0.1)) return boxAt(x, y, x + uniform(0, 50), y);
        const double size = chance(0.05) ? 300 : 5;
        return boxAt(x, y, x + uniform(0, size), y + uniform(0, size));
    }
    // The box lengthened (a longer text), mostly to the right, or shortened again.
    Box grown(const Box& b) {
        if (!b.valid) return b;
        return boxAt(b.minX - uniform(0, 0.5), b.minY - uniform(0, 0.5), b.maxX + uniform(0, 3),
                     b.maxY + uniform(0, 0.5));
    }
    Box shrunk(const Box& b) {
        if (!b.valid) return b;
        return boxAt(b.minX, b.minY, b.minX + (b.maxX - b.minX) * uniform(0.3, 1), b.maxY);
    }
    // The box a little moved and resized, as a renumbered text's.
    Box nudged(const Box& b) {
        if (!b.valid) return freshBox();
        const double dx = uniform(-1, 1), dy = uniform(-1, 1);
        return boxAt(b.minX + dx, b.minY + dy, b.maxX + dx + uniform(0, 3), b.maxY + dy);
    }

    void insert(std::size_t i, const Box& box) {
        index.insert(entities[i].get(), static_cast<std::uint32_t>(i), box);
        indexed[i] = true;
        boxes[i] = box;
    }
    void update(std::size_t i, const Box& box) {
        index.update(entities[i].get(), box);
        boxes[i] = box;
    }
    void remove(std::size_t i) {
        index.remove(entities[i].get());
        indexed[i] = false;
    }

    std::size_t liveCount() const { return static_cast<std::size_t>(std::count(indexed.begin(), indexed.end(), true)); }

    // Every hit once, with the box it was indexed with, and nothing missed.
    void expectQuery(const Box& area) {
        std::vector<SpatialIndex::Hit> hits;
        index.query(area, hits);
        std::vector<std::tuple<std::uint64_t, double, double, double, double>> got, expected;
        for (const auto& h : hits) {
            ASSERT_TRUE(h.box.valid);
            got.emplace_back(h.order, h.box.minX, h.box.minY, h.box.maxX, h.box.maxY);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (indexed[i] && boxes[i].overlaps(area))
                expected.emplace_back(i, boxes[i].minX, boxes[i].minY, boxes[i].maxX, boxes[i].maxY);
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(got, expected) << "area " << area.minX << "," << area.minY << " " << area.maxX << "," << area.maxY;
        ASSERT_NO_FATAL_FAILURE(expectSplitQuery(area));
    }

    // The same split as a window takes it: the orders of the boxes inside the area (border
    // included, no tolerance), handed out as rows or one by one, and the other overlapping ones
    // with their boxes; each once.
    void expectSplitQuery(const Box& area) {
        std::vector<SpatialIndex::Row> rows;
        std::vector<std::uint32_t> inside;
        std::vector<SpatialIndex::Hit> across;
        index.query(area, rows, inside, across);
        for (const auto& row : rows) inside.insert(inside.end(), row.orders, row.orders + row.count);
        std::vector<std::uint64_t> gotInside(inside.begin(), inside.end()), expectedInside;
        std::vector<std::tuple<std::uint64_t, double, double, double, double>> gotAcross, expectedAcross;
        for (const auto& h : across) gotAcross.emplace_back(h.order, h.box.minX, h.box.minY, h.box.maxX, h.box.maxY);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            if (!indexed[i] || !b.overlaps(area)) continue;
            if (b.minX >= area.minX && b.maxX <= area.maxX && b.minY >= area.minY && b.maxY <= area.maxY)
                expectedInside.push_back(i);
            else
                expectedAcross.emplace_back(i, b.minX, b.minY, b.maxX, b.maxY);
        }
        std::sort(gotInside.begin(), gotInside.end());
        std::sort(gotAcross.begin(), gotAcross.end());
        std::sort(expectedAcross.begin(), expectedAcross.end());
        ASSERT_EQ(gotInside, expectedInside)
            << "inside " << area.minX << "," << area.minY << " " << area.maxX << "," << area.maxY;
        ASSERT_EQ(gotAcross, expectedAcross)
            << "across " << area.minX << "," << area.minY << " " << area.maxX << "," << area.maxY;
    }

    void expectState() {
        ASSERT_EQ(index.size(), liveCount());
        Box all;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (indexed[i] && boxes[i].valid) all.add(boxes[i]);
        const Box b = index.bounds();
        ASSERT_EQ(b.valid, all.valid);
        if (all.valid) {
            EXPECT_EQ(b.minX, all.minX);
            EXPECT_EQ(b.minY, all.minY);
            EXPECT_EQ(b.maxX, all.maxX);
            EXPECT_EQ(b.maxY, all.maxY);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box* held = index.boxOf(*entities[i]);
            ASSERT_EQ(held != nullptr, static_cast<bool>(indexed[i]));
            if (held) {
                ASSERT_EQ(held->valid, boxes[i].valid);
                if (held->valid) {
                    ASSERT_EQ(std::tie(held->minX, held->minY, held->maxX, held->maxY),
                              std::tie(boxes[i].minX, boxes[i].minY, boxes[i].maxX, boxes[i].maxY));
                }
            }
        }
    }

    // A few queries of each kind: windows, points, the edges of an indexed box (touching counts),
    // everything, and an area without extents.
    void expectQueries() {
        for (int q = 0; q < 6; ++q) {
            const double x = uniform(-50, 1050), y = uniform(-50, 1050), size = chance(0.5) ? 10 : 150;
            ASSERT_NO_FATAL_FAILURE(expectQuery(boxAt(x, y, x + uniform(0, size), y + uniform(0, size))));
        }
        const double x = uniform(0, 1000), y = uniform(0, 1000);
        ASSERT_NO_FATAL_FAILURE(expectQuery(boxAt(x, y, x, y)));
        const std::size_t i = pick(boxes.size());
        if (indexed[i] && boxes[i].valid) {
            const Box& b = boxes[i];
            ASSERT_NO_FATAL_FAILURE(expectQuery(boxAt(b.maxX, b.maxY, b.maxX + 1, b.maxY + 1)));
            ASSERT_NO_FATAL_FAILURE(expectQuery(boxAt(b.minX - 1, b.minY - 1, b.minX, b.minY)));
            ASSERT_NO_FATAL_FAILURE(expectQuery(b));
        }
        ASSERT_NO_FATAL_FAILURE(expectQuery(boxAt(-kInfinity, -kInfinity, kInfinity, kInfinity)));
        ASSERT_NO_FATAL_FAILURE(expectQuery(Box{}));
        ASSERT_NO_FATAL_FAILURE(expectState());
    }
};

// Bulk steps, each followed by queries: they cross the points where the tree is packed anew
// (many taken in, most moved far or removed) and stay below them (a few taken in, all moved a
// little), so that both the packed tree and its changes in place answer.
enum class Step {
    LoadAll,
    NudgeAll,
    GrowAll,
    ShrinkAll,
    GrowOrShrinkAll,
    MoveAllFar,
    MoveSomeFar,
    RemoveShare,
    TakeInShare,
    HideShare,
    Churn
};

struct IndexRun {
    const char* name;
    std::size_t count;
    std::vector<Step> steps;
};

void PrintTo(const IndexRun& run, std::ostream* os) { *os << run.name; }

class SpatialIndexRuns : public ::testing::TestWithParam<IndexRun> {};

void runStep(IndexedDrawing& d, Step step) {
    const std::size_t n = d.boxes.size();
    switch (step) {
    case Step::LoadAll:
        for (std::size_t i = 0; i < n; ++i)
            if (!d.indexed[i]) d.insert(i, d.freshBox());
        break;
    case Step::NudgeAll:
        for (std::size_t i = 0; i < n; ++i)
            if (d.indexed[i]) d.update(i, d.nudged(d.boxes[i]));
        break;
    case Step::GrowAll:
    case Step::ShrinkAll:
    case Step::GrowOrShrinkAll:
        for (std::size_t i = 0; i < n; ++i) {
            if (!d.indexed[i]) continue;
            const bool grow = step == Step::GrowAll || (step == Step::GrowOrShrinkAll && d.chance(0.5));
            d.update(i, grow ? d.grown(d.boxes[i]) : d.shrunk(d.boxes[i]));
        }
        break;
    case Step::MoveAllFar:
        for (std::size_t i = 0; i < n; ++i)
            if (d.indexed[i] && d.boxes[i].valid) {
                const Box& b = d.boxes[i];
                d.update(i, boxAt(b.minX + 5000, b.minY - 3000, b.maxX + 5000, b.maxY - 3000));
            }
        break;
    case Step::MoveSomeFar:
        for (std::size_t k = 0; k < n / 20 + 1; ++k)
            if (const std::size_t i = d.pick(n); d.indexed[i]) d.update(i, d.freshBox());
        break;
    case Step::RemoveShare:
        for (std::size_t k = 0; k < n / 4 + 1; ++k)
            if (const std::size_t i = d.pick(n); d.indexed[i]) d.remove(i);
        break;
    case Step::TakeInShare:
        // Taken in again after removal: the index reuses the freed slots.
        for (std::size_t k = 0; k < n / 30 + 1; ++k)
            if (const std::size_t i = d.pick(n); !d.indexed[i]) d.insert(i, d.freshBox());
        break;
    case Step::HideShare:
        for (std::size_t k = 0; k < n / 10 + 1; ++k)
            if (const std::size_t i = d.pick(n); d.indexed[i]) d.update(i, Box{});
        break;
    case Step::Churn:
        // Single changes of every kind with a query between some of them.
        for (std::size_t k = 0; k < 300; ++k) {
            const std::size_t i = d.pick(n);
            if (!d.indexed[i])
                d.insert(i, d.freshBox());
            else if (d.chance(0.25))
                d.remove(i);
            else if (d.chance(0.5))
                d.update(i, d.nudged(d.boxes[i]));
            else
                d.update(i, d.freshBox());
            if (k % 25 == 0) {
                ASSERT_NO_FATAL_FAILURE(d.expectQueries());
            }
        }
        break;
    }
}

TEST_P(SpatialIndexRuns, AnswersAsAScanOfTheBoxes) {
    const IndexRun& run = GetParam();
    IndexedDrawing d(run.count);
    ASSERT_NO_FATAL_FAILURE(d.expectQueries());  // empty
    for (const Step step : run.steps) {
        ASSERT_NO_FATAL_FAILURE(runStep(d, step));
        ASSERT_NO_FATAL_FAILURE(d.expectQueries());
    }
}

using enum Step;
INSTANTIATE_TEST_SUITE_P(
    Steps, SpatialIndexRuns,
    ::testing::Values(
        IndexRun{"few", 9, {LoadAll, NudgeAll, Churn, RemoveShare, TakeInShare, MoveAllFar, Churn}},
        IndexRun{"oneLeafMore", 17, {LoadAll, HideShare, NudgeAll, Churn, LoadAll, Churn}},
        IndexRun{"textTool", 3000, {LoadAll, NudgeAll, NudgeAll, NudgeAll, MoveSomeFar, NudgeAll, TakeInShare}},
        IndexRun{"textsLengthened",
                 3000,
                 {LoadAll, GrowAll, GrowAll, ShrinkAll, GrowOrShrinkAll, HideShare, GrowAll, MoveSomeFar, GrowAll}},
        IndexRun{"wholeDrawingMoved", 3000, {LoadAll, MoveAllFar, NudgeAll, MoveAllFar, Churn}},
        IndexRun{"churn",
                 5000,
                 {LoadAll, RemoveShare, TakeInShare, HideShare, Churn, MoveSomeFar, MoveSomeFar, MoveSomeFar,
                  RemoveShare, RemoveShare, LoadAll, HideShare, NudgeAll, Churn}}),
    [](const ::testing::TestParamInfo<IndexRun>& info) { return std::string(info.param.name); });

// Changes in place spare the packing of the whole tree; the tree is packed anew only once
// they would slow the queries: many taken in, removed or without extents, or moved far from
// where they were packed.
struct PackingCase {
    const char* name;
    void (*change)(IndexedDrawing&);
    bool packs;
};

constexpr std::size_t kGridCount = 2000;  // then 500 not yet indexed

void PrintTo(const PackingCase& c, std::ostream* os) { *os << c.name; }

class SpatialIndexPacking : public ::testing::TestWithParam<PackingCase> {};

TEST_P(SpatialIndexPacking, PacksAnewOnlyWhenChangesSpoilTheTree) {
    IndexedDrawing d(kGridCount + 500);
    for (std::size_t i = 0; i < kGridCount; ++i) {
        const double x = (i % 50) * 10.0, y = (i / 50) * 10.0;
        d.insert(i, boxAt(x, y, x + 2.5, y + 2.5));
    }
    ASSERT_NO_FATAL_FAILURE(d.expectQueries());
    const std::size_t before = d.index.packings();
    ASSERT_EQ(before, 1u);  // the load: one bulk packing
    GetParam().change(d);
    ASSERT_NO_FATAL_FAILURE(d.expectQueries());
    EXPECT_EQ(d.index.packings() - before, GetParam().packs ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SpatialIndexPacking,
    ::testing::Values(PackingCase{"everyBoxNudgedAndWidened",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = 0; i < kGridCount; ++i) {
                                          const Box& b = d.boxes[i];
                                          d.update(i, boxAt(b.minX + 0.5, b.minY, b.maxX + 4, b.maxY));
                                      }
                                  },
                                  false},
                      PackingCase{"oneMovedFar", [](IndexedDrawing& d) { d.update(7, boxAt(9000, 9000, 9001, 9001)); },
                                  false},
                      PackingCase{"everyTenthMovedFar",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = 0; i < kGridCount; i += 10)
                                          d.update(i, boxAt(-5000, 0, -4999, 1));
                                  },
                                  true},
                      PackingCase{"wholeDrawingMovedFar",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = 0; i < kGridCount; ++i) {
                                          const Box& b = d.boxes[i];
                                          d.update(i, boxAt(b.minX + 1e5, b.minY + 1e5, b.maxX + 1e5, b.maxY + 1e5));
                                      }
                                  },
                                  true},
                      PackingCase{"aFewTakenIn",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = kGridCount; i < kGridCount + 100; ++i)
                                          d.insert(i, d.freshBox());
                                  },
                                  false},
                      PackingCase{"manyTakenIn",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = kGridCount; i < kGridCount + 500; ++i)
                                          d.insert(i, d.freshBox());
                                  },
                                  true},
                      PackingCase{"aFewRemoved",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = 0; i < 100; ++i) d.remove(i * 3);
                                  },
                                  false},
                      PackingCase{"manyRemoved",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = 0; i < 500; ++i) d.remove(i * 3);
                                  },
                                  true},
                      PackingCase{"manyWithoutExtents",
                                  [](IndexedDrawing& d) {
                                      for (std::size_t i = 0; i < 500; ++i) d.update(i * 2, Box{});
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<PackingCase>& info) { return std::string(info.param.name); });

// refresh() asks the entity for its box, and only while the index holds it: a removed entity and
// one never taken in are left alone, in the tree and waiting alike.
TEST(SpatialIndex, RefreshTakesTheEntitysBoxOnlyWhileHeld) {
    IndexedDrawing d(4);
    for (std::size_t i = 0; i < 3; ++i) {
        d.entities[i]->Move({0, 0, 0}, {i * 10.0, 0, 0});
        d.insert(i, d.entities[i]->box());
    }
    d.expectQuery(boxAt(-100, -100, 100, 100));  // packs the tree
    d.entities[2]->Move({0, 0, 0}, {0, 500, 0});
    d.insert(3, d.entities[3]->box());  // waits outside the tree
    d.entities[3]->Move({0, 0, 0}, {0, -300, 0});
    d.remove(1);
    d.entities[1]->Move({0, 0, 0}, {700, 700, 0});

    EXPECT_TRUE(d.index.refresh(*d.entities[2]));
    EXPECT_TRUE(d.index.refresh(*d.entities[3]));
    EXPECT_FALSE(d.index.refresh(*d.entities[1]));
    const auto stranger = cad::Line::create({0, 0, 0}, {1, 1, 0});
    EXPECT_FALSE(d.index.refresh(*stranger));
    d.boxes[2] = d.entities[2]->box();
    d.boxes[3] = d.entities[3]->box();
    d.expectQuery(boxAt(-1000, -1000, 1000, 1000));
    d.expectQuery(boxAt(0, 400, 20, 600));
    d.expectState();
}

// Moves are written into the tree at the next query: one moved twice meanwhile is found where
// it went last, one moved and then removed is gone, and the slot it left, taken again, answers
// for the newcomer alone.
TEST(SpatialIndex, MovesWaitingForAQueryGiveWayToLaterChanges) {
    IndexedDrawing d(3);
    d.insert(0, boxAt(0, 0, 1, 1));
    d.insert(1, boxAt(10, 0, 11, 1));
    d.expectQuery(boxAt(-100, -100, 100, 100));  // packs the tree
    d.update(0, boxAt(5000, 5000, 5001, 5001));
    d.update(0, boxAt(2, 0, 3, 1));
    d.update(1, boxAt(-7000, 0, -6999, 1));
    d.remove(1);
    d.insert(2, boxAt(20, 0, 21, 1));  // in the slot entity 1 left
    d.update(2, Box{});
    d.update(2, boxAt(30, 0, 31, 1));
    for (const Box& area : {boxAt(-1e4, -1e4, 1e4, 1e4), boxAt(-7001, -1, -6998, 2), boxAt(4999, 4999, 5002, 5002),
                            boxAt(0, 0, 1, 1), boxAt(2, 0, 3, 1)})
        d.expectQuery(area);
    d.expectState();
}

// In a tree that stays packed (one hidden entry of many), an entity moved and then removed
// before the next query stays gone, and the others are found where they went.
TEST(SpatialIndex, AnEntityRemovedAfterAMoveStaysGone) {
    IndexedDrawing d(200);
    d.packRow();
    d.update(7, boxAt(-500, -500, -495, -495));
    d.update(8, boxAt(-600, -600, -595, -595));
    d.remove(7);
    d.update(9, boxAt(72, 0, 77, 5));
    for (const Box& area : {boxAt(-1e4, -1e4, 1e4, 1e4), boxAt(-501, -501, -494, -494), boxAt(60, -1, 80, 6)})
        d.expectQuery(area);
    d.expectState();
}

// An entity moved over and over with no query between (a script's loop) leaves no more moves
// waiting than the index has entries, and ends where its last move put it.
TEST(SpatialIndex, MovesWaitingStayWithinTheEntries) {
    IndexedDrawing d(20);
    d.packRow();
    for (int step = 1; step <= 1000; ++step) {
        d.update(3, boxAt(step, 50, step + 5.0, 55));
        ASSERT_LE(d.index.movesWaiting(), 20u) << "after move " << step;
    }
    for (const Box& area : {boxAt(990, 40, 1010, 60), boxAt(25, -1, 40, 6), boxAt(-1e4, -1e4, 1e4, 1e4)})
        d.expectQuery(area);
    d.expectState();
}

// The tree tells its owner when moves have spoilt it: moves near where an item was packed
// leave it as good as packed, a far move strays from its leaf, a move back puts it right.
TEST(PackedRTree, CountsLeavesStretchedByMovesAndHiddenItems) {
    PackedRTree tree;
    constexpr std::uint32_t kSide = 40;
    auto cellBox = [](std::uint32_t id, double grow) {
        const double x = (id % kSide) * 10.0, y = (id / kSide) * 10.0;
        return PackedRTree::Rect{x, y, x + 2.5 + grow, y + 2.5};
    };
    tree.pack(kSide * kSide, [&](std::uint32_t id, PackedRTree::Item& item) {
        item = {cellBox(id, 0), id, id * 2};
        return true;
    });
    ASSERT_EQ(tree.size(), kSide * kSide);
    EXPECT_EQ(tree.leafCount(), kSide * kSide / PackedRTree::kNodeSize);
    EXPECT_EQ(tree.strayedLeaves(), 0u);

    // Every item a little wider: no leaf strays.
    auto move = [&](std::uint32_t place, const PackedRTree::Rect& box) { tree.move(place, tree.at(place).box, box); };
    for (std::uint32_t place = 0; place < tree.size(); ++place) move(place, cellBox(tree.at(place).id, 4));
    EXPECT_EQ(tree.strayedLeaves(), 0u);
    // Two items of one leaf and one of another moved across the drawing.
    const PackedRTree::Rect far{5000, 5000, 5001, 5001};
    move(0, far);
    move(1, far);
    move(PackedRTree::kNodeSize, far);
    EXPECT_EQ(tree.strayedLeaves(), 2u);
    tree.refit();
    PackedRTree::Rect all{};
    ASSERT_TRUE(tree.bounds(all));
    EXPECT_EQ(all.maxX, 5001);
    // Back again, and one of them hidden: the bounds shrink with the refit.
    move(0, cellBox(tree.at(0).id, 0));
    move(PackedRTree::kNodeSize, cellBox(tree.at(PackedRTree::kNodeSize).id, 0));
    tree.hide(1, tree.at(1).box);
    EXPECT_EQ(tree.strayedLeaves(), 0u);
    EXPECT_EQ(tree.hidden(), 1u);
    tree.refit();
    ASSERT_TRUE(tree.bounds(all));
    EXPECT_EQ(all.maxX, (kSide - 1) * 10.0 + 2.5 + 4);
    std::vector<std::uint32_t> hits;
    tree.query({-1e9, -1e9, 1e9, 1e9}, [&](const PackedRTree::Item& item) { hits.push_back(item.payload); });
    EXPECT_EQ(hits.size(), kSide * kSide - 1);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), tree.at(1).payload), 0);
    // Packed anew from nothing: no bounds, no hits, nothing counted.
    tree.pack(kSide, [](std::uint32_t, PackedRTree::Item&) { return false; });
    EXPECT_FALSE(tree.bounds(all));
    EXPECT_EQ(tree.size(), 0u);
    EXPECT_EQ(tree.hidden(), 0u);
    tree.query({-1e9, -1e9, 1e9, 1e9}, [&](const PackedRTree::Item&) { ADD_FAILURE(); });
}

}  // namespace
