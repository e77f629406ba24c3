/*
 * Tests how selection sets choose entities by area. A window takes what lies wholly inside, border
 * included; a crossing takes what touches; a fence takes what its open segments touch; the polygon
 * modes do the same against a polygon. The helpers make a set named G, select, read its handles
 * and delete it, so each call starts empty. Hand-made cases pin borders, rotation, z,
 * block-reference and attribute extents. Randomized cases compare the spatial index, after moves,
 * erasures, rewrites and undo, with geometry::insideWindow and touchesWindow over every entity.
 */
#include "CadFixture.h"

#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/memory/UndoHistory.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>
#include <string>

using namespace cad;

namespace {

class SelectionGeometryTest : public CadFixture {
protected:
    // The set is deleted before returning because Add fails DuplicateKey on a name in use, so a
    // second call would otherwise fail.
    QStringList select(int mode, const Point3& p1, const Point3& p2) {
        auto set = doc->SelectionSets()->Add("G");
        set->Select(mode, p1, p2);
        const QStringList out = handles(set);
        set->Delete();
        return out;
    }
    // points is a flat list of x, y, z triples.
    QStringList polygon(int mode, const std::vector<double>& points) {
        auto set = doc->SelectionSets()->Add("G");
        set->SelectByPolygon(mode, points);
        const QStringList out = handles(set);
        set->Delete();
        return out;
    }
};

TEST_F(SelectionGeometryTest, WindowTakesWhatLiesInsideBorderIncluded) {
    auto inside = ms->AddLine({0, 0, 0}, {10, 0, 0});
    auto across = ms->AddLine({5, 5, 0}, {15, 5, 0});
    // inside lies along the window's bottom edge at y = 0 and ends on its corner (10,0), yet it is
    // taken; across runs out to x = 15 and is left out.
    EXPECT_EQ(select(SelectWindow, {0, 0, 0}, {10, 10, 0}), QStringList{inside->Handle()});
    // Corners in any order.
    EXPECT_EQ(select(SelectWindow, {10, 10, 0}, {0, 0, 0}), QStringList{inside->Handle()});
    // Corners (10,0) and (0,10) give the same 0..10 box; across touches it at y = 5, and results
    // list drawing order.
    EXPECT_EQ(select(SelectCrossing, {10, 0, 0}, {0, 10, 0}), (QStringList{inside->Handle(), across->Handle()}));
}

TEST_F(SelectionGeometryTest, CrossingTakesCurvesThatTouchTheBorderButNotACircleAroundTheWindow) {
    // around encloses the whole window without touching it, so crossing judges a circle by its
    // curve and not by the area it encloses.
    auto around = ms->AddCircle({0, 0, 0}, 100);
    auto touching = ms->AddCircle({20, 0, 0}, 10);         // touches the window's right edge at x = 10
    auto arcOutside = ms->AddArc({0, 0, 0}, 5, 3.5, 6.0);  // lower half, the window is above it
    // touching reaches x = 10 at (10,0), on the window's edge. The arc's highest point, its end at
    // 6.0 rad, has y = 5·sin 6.0 ≈ -1.40, below the window's -1. The second window, from y -6 to
    // -4.9, holds the arc's lowest point (0,-5).
    EXPECT_EQ(select(SelectCrossing, {-10, -1, 0}, {10, 10, 0}), QStringList{touching->Handle()});
    EXPECT_EQ(select(SelectCrossing, {-10, -6, 0}, {10, -4.9, 0}), QStringList{arcOutside->Handle()});
    (void)around;
}

TEST_F(SelectionGeometryTest, ZeroWidthCrossingActsAsASegment) {
    auto text = ms->AddText("UNDER", {0, 0, 0}, 2);  // box 0..10 x 0..2
    auto line = ms->AddLine({0, -1, 0}, {10, -1, 0});
    // Both corners at x = 5 give a window of zero width, which still takes what the segment from y
    // = -5 to 1 crosses: the line at y = -1 and the text box from y = 0.
    EXPECT_EQ(select(SelectCrossing, {5, -5, 0}, {5, 1, 0}), (QStringList{text->Handle(), line->Handle()}));
    // Stopping at y = -2 reaches neither.
    EXPECT_EQ(select(SelectCrossing, {5, -5, 0}, {5, -2, 0}), QStringList{});
}

TEST_F(SelectionGeometryTest, TextIsSelectedByItsRotatedBox) {
    auto text = ms->AddText("ABCD", {0, 0, 0}, 1);  // 4 x 1 box
    text->setRotation(std::numbers::pi / 2);        // now x in [-1, 0], y in [0, 4]
    // The thin window at x -0.5..-0.4 lies inside the turned box; the one at x 1..2 is right of
    // it.
    EXPECT_EQ(select(SelectCrossing, {-0.5, 3, 0}, {-0.4, 3.5, 0}), QStringList{text->Handle()});
    EXPECT_EQ(select(SelectCrossing, {1, 3, 0}, {2, 3.5, 0}), QStringList{});
    // A window equal to the turned box takes the text, its border counting as inside.
    EXPECT_EQ(select(SelectWindow, {-1, 0, 0}, {0, 4, 0}), QStringList{text->Handle()});
}

TEST_F(SelectionGeometryTest, ZIsIgnored) {
    auto high = ms->AddLine({0, 0, 100}, {10, 0, 100});
    // The line sits at z = 100 and the window at z = 0; only x and y are compared.
    EXPECT_EQ(select(SelectWindow, {-1, -1, 0}, {11, 1, 0}), QStringList{high->Handle()});
}

TEST_F(SelectionGeometryTest, FenceTakesWhatItsSegmentsTouchInDrawingOrder) {
    auto second = ms->AddLine({10, -5, 0}, {10, 5, 0});
    auto first = ms->AddLine({0, -5, 0}, {0, 5, 0});
    auto missed = ms->AddLine({20, -5, 0}, {20, 5, 0});
    auto circle = ms->AddCircle({5, 20, 0}, 1);
    // Open fence: the closing edge from the last point back to the first is no part of it.
    const auto got = polygon(SelectFence, {-1, 0, 0, 15, 0, 0, 15, 20, 0});
    // The fence meets first at x = 0 before second at x = 10, yet second comes first: results
    // follow drawing order, not the order the fence meets them.
    EXPECT_EQ(got, (QStringList{second->Handle(), first->Handle()}));
    // A two-point fence along y = 20 from x = 0 to 10 runs through the circle's centre (5,20).
    EXPECT_EQ(polygon(SelectFence, {0, 20, 0, 10, 20, 0}), QStringList{circle->Handle()});
    (void)missed;
}

TEST_F(SelectionGeometryTest, PolygonWindowAndCrossing) {
    auto inside = ms->AddPoint({1, 1, 0});
    auto across = ms->AddLine({1, 1, 0}, {10, 1, 0});
    const std::vector<double> triangle{0, 0, 0, 4, 0, 0, 0, 4, 0};
    // The point (1,1) lies inside the triangle; the line from (1,1) to (10,1) leaves it through
    // the slanted side at (3,1), so only the crossing polygon takes the line.
    EXPECT_EQ(polygon(SelectWindowPolygon, triangle), QStringList{inside->Handle()});
    EXPECT_EQ(polygon(SelectCrossingPolygon, triangle), (QStringList{inside->Handle(), across->Handle()}));
}

TEST_F(SelectionGeometryTest, BlockReferencesAreSelectedByTheirDefinitionsPlacedExtents) {
    auto block = doc->Blocks()->Add({10, 10, 0}, "MARK");
    block->AddLine({10, 10, 0}, {12, 10, 0});  // 2 long from the base point
    // Measured from the block's base point (10,10), the line is 2 long; scale 2 makes it 4, and
    // turning by π/2 about the insertion point stands it upright.
    auto ref = ms->InsertBlock({100, 100, 0}, "MARK", 2, 2, 1, std::numbers::pi / 2);
    // Placed: from (100,100) up to (100,104).
    EXPECT_EQ(select(SelectWindow, {99, 99, 0}, {101, 105, 0}), QStringList{ref->Handle()});
    // Topping out at y = 103 cuts off the last unit, so the reference is no longer wholly inside.
    EXPECT_EQ(select(SelectWindow, {99, 99, 0}, {101, 103, 0}), QStringList{});
    // A definition that grows later widens its references.
    block->AddLine({10, 10, 0}, {10, 20, 0});
    EXPECT_EQ(select(SelectCrossing, {70, 99, 0}, {90, 101, 0}), QStringList{ref->Handle()});
}

// A turned reference's box is wider than what it shows: a crossing window over one side of the
// box alone, clear of the geometry, takes nothing.
TEST_F(SelectionGeometryTest, CrossingOverTheSideOfAWiderBoxAloneTakesNothing) {
    auto block = doc->Blocks()->Add({0, 0, 0}, "SLANT");
    block->AddLine({0, 0, 0}, {10, 10, 0});
    // Turned upright: the line runs from (0,0) to (0,14.14), the box reaches x = -7.07 and 7.07.
    auto ref = ms->InsertBlock({0, 0, 0}, "SLANT", 1, 1, 1, std::numbers::pi / 4);
    // x -8..-6 lies inside the box's x range of -7.07..7.07 but clear of the line at x = 0.
    EXPECT_EQ(select(SelectCrossing, {-8, -1, 0}, {-6, 15, 0}), QStringList{});
    EXPECT_EQ(select(SelectCrossing, {-1, -1, 0}, {1, 15, 0}), QStringList{ref->Handle()});
}

TEST_F(SelectionGeometryTest, AChangedAttributeChangesItsReferencesExtents) {
    auto block = doc->Blocks()->Add({0, 0, 0}, "TAGGED");
    block->AddPoint({0, 0, 0});
    block->AddAttribute(1, 0, "?", {0, 0, 0}, "MARK", "A");
    auto ref = ms->InsertBlock({0, 0, 0}, "TAGGED", 1, 1, 1, 0);
    // The point and the short attribute "A" both fit in -1..2.
    EXPECT_EQ(select(SelectWindow, {-1, -1, 0}, {2, 2, 0}), QStringList{ref->Handle()});
    ref->GetAttributes()[0]->setTextString("LONGER TEXT");
    // "LONGER TEXT" now reaches beyond x = 2, so the reference is no longer wholly inside.
    EXPECT_EQ(select(SelectWindow, {-1, -1, 0}, {2, 2, 0}), QStringList{});
    // The attribute starts at x = 0, so its right end is the advance textAdvance reports, and a
    // window from end - 0.5 to end - 0.2 touches only the new text.
    const double end = textAdvance(u"LONGER TEXT");
    EXPECT_EQ(select(SelectCrossing, {end - 0.5, 0, 0}, {end - 0.2, 0.5, 0}), QStringList{ref->Handle()});
}

TEST_F(SelectionGeometryTest, MovedAndErasedEntitiesFollowInTheIndex) {
    auto line = ms->AddLine({0, 0, 0}, {1, 0, 0});
    // The move by (100,100) puts the line at (100,100)-(101,100), so the index must drop the old
    // place and take the new one.
    line->Move({0, 0, 0}, {100, 100, 0});
    EXPECT_EQ(select(SelectCrossing, {-1, -1, 0}, {2, 1, 0}), QStringList{});
    EXPECT_EQ(select(SelectCrossing, {99, 99, 0}, {102, 101, 0}), QStringList{line->Handle()});
    line->Erase();
    EXPECT_EQ(select(SelectCrossing, {99, 99, 0}, {102, 101, 0}), QStringList{});
}

// The index must give exactly what a look at every entity gives, for drawings big enough to
// use its tree and with entities of very different sizes.
TEST_F(SelectionGeometryTest, IndexedSelectionAgreesWithAFullScan) {
    // The fixed seed keeps the drawing the same on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> pos(-1000, 1000), len(0, 20), big(0, 3000);
    std::vector<EntityPtr> all;
    for (int i = 0; i < 3000; ++i) {
        const double x = pos(random), y = pos(random);
        // Every fourth entity is a line up to 3000 right and 3000 down, far larger than the rest.
        switch (i % 4) {
        case 0: all.push_back(ms->AddLine({x, y, 0}, {x + len(random), y + len(random), 0})); break;
        case 1: all.push_back(ms->AddCircle({x, y, 0}, 0.1 + len(random))); break;
        case 2: all.push_back(ms->AddText("T", {x, y, 0}, 1 + len(random) / 4)); break;
        default: all.push_back(ms->AddLine({x, y, 0}, {x + big(random), y - big(random), 0})); break;
        }
    }
    // A window far beyond every position must take all 3000 entities.
    EXPECT_EQ(select(SelectWindow, {-9000, -9000, 0}, {9000, 9000, 0}).size(), static_cast<qsizetype>(all.size()));
    // After the index was built: moves, erasures and additions few enough to be inserted one
    // by one, then enough to have the index packed anew.
    for (int i = 0; i < 300; ++i) all[i * 7]->Move({0, 0, 0}, {pos(random) / 10, pos(random) / 10, 0});
    for (int i = 0; i < 50; ++i) all[i * 11 + 1]->Erase();
    // Dropping erased entities keeps all equal to what a selection should return, still in drawing
    // order since the new circles go on the end.
    std::erase_if(all, [](const EntityPtr& e) { return e->isErased(); });
    for (int i = 0; i < 40; ++i) all.push_back(ms->AddCircle({pos(random), pos(random), 0}, 1 + len(random)));
    // 3000 - 50 erased + 40 new circles = 2990 entities expected.
    EXPECT_EQ(select(SelectCrossing, {-9000, -9000, 0}, {9000, 9000, 0}).size(), static_cast<qsizetype>(all.size()));
    for (int i = 0; i < 2000; ++i) all[i]->Move({0, 0, 0}, {pos(random) / 10, pos(random) / 10, 0});
    for (int q = 0; q < 40; ++q) {
        // Each window starts at a random corner a and reaches up to 300 right of and above it.
        const Point3 a{pos(random), pos(random), 0}, b{a.x + big(random) / 10, a.y + big(random) / 10, 0};
        const auto window = geometry::Box::of(a, b);
        QStringList expectWindow, expectCrossing;
        for (const auto& e : all) {
            // The expected lists walk all in drawing order, and the selections must match them
            // order included.
            if (geometry::insideWindow(e->shape(), window)) expectWindow << e->Handle();
            if (geometry::touchesWindow(e->shape(), window)) expectCrossing << e->Handle();
        }
        EXPECT_EQ(select(SelectWindow, a, b), expectWindow);
        EXPECT_EQ(select(SelectCrossing, a, b), expectCrossing);
    }
}

// A crossing window judges a line across its border by where its ends are now: lines turned
// about, given new ends, moved, erased and brought back by an undo, after the index was built.
TEST_F(SelectionGeometryTest, CrossingJudgesLinesByTheirEndsAsTheyAreNow) {
    // A fixed seed; lines start in 0..100 and reach up to 30 each way.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> pos(0, 100), step(-30, 30);
    std::vector<std::shared_ptr<Line>> lines;
    for (int i = 0; i < 200; ++i) {
        const double x = pos(random), y = pos(random);
        lines.push_back(ms->AddLine({x, y, 0}, {x + step(random), y + step(random), 0}));
    }
    auto expected = [&](const Point3& a, const Point3& b) {
        const auto window = geometry::Box::of(a, b);
        QStringList out;
        for (const auto& l : lines)
            if (!l->isErased() && geometry::touchesWindow(l->shape(), window)) out << l->Handle();
        return out;
    };
    const std::vector<std::pair<Point3, Point3>> windows{
        {{20, 20, 0}, {60, 50, 0}}, {{45, 10, 0}, {55, 90, 0}}, {{0, 70, 0}, {35, 100, 0}}, {{30, 30, 0}, {31, 31, 0}}};
    // The first selections are made before any change, so the changes below reach an index already
    // built.
    for (const auto& [a, b] : windows) ASSERT_EQ(select(SelectCrossing, a, b), expected(a, b));
    // runEnded closes a run, so the changes below form one run of their own, which the undo below
    // takes back.
    host->runEnded();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        const Point3 s = l->StartPoint(), e = l->EndPoint();
        switch (i % 4) {
        case 0: l->setStartPoint(e), l->setEndPoint(s); break;  // turned about, the same box
        // The end is mirrored about the start's y: s = (2,5), e = (9,8) gives the new end (9,2).
        case 1: l->setEndPoint({e.x, s.y + (s.y - e.y), 0}); break;
        case 2: l->Move({0, 0, 0}, {step(random), step(random), 0}); break;
        default:
            // Given new ends and erased in the same run: the undo brings both back.
            if (i % 8 == 3) l->setEndPoint({e.x, s.y + (s.y - e.y), 0}), l->Erase();
            break;
        }
    }
    for (const auto& [a, b] : windows) ASSERT_EQ(select(SelectCrossing, a, b), expected(a, b));
    host->runEnded();
    // The undo takes back the run between the two runEnded calls; expected reads each line as it
    // stands afterwards.
    doc->undoHistory().undo();
    for (const auto& [a, b] : windows) EXPECT_EQ(select(SelectCrossing, a, b), expected(a, b));
}

// A tool rewrites many texts in one run, and the index takes their new boxes only at the next
// selection: a few one by one, many by packing it anew. Texts rewritten twice, rewritten and
// moved, or rewritten and erased before that selection are found where they are then.
TEST_F(SelectionGeometryTest, RewrittenTextsAreFoundWhereTheyNowAre) {
    std::vector<std::shared_ptr<Text>> texts;
    // 600 texts reading "1" on a 30-by-20 grid spaced 10 apart.
    for (int i = 0; i < 600; ++i) texts.push_back(ms->AddText("1", {(i % 30) * 10.0, (i / 30) * 10.0, 0}, 2));
    auto expected = [&](int mode, const Point3& a, const Point3& b) {
        const auto window = geometry::Box::of(a, b);
        QStringList out;
        for (const auto& t : texts) {
            if (t->isErased()) continue;
            const bool in = mode == SelectWindow ? geometry::insideWindow(t->shape(), window)
                                                 : geometry::touchesWindow(t->shape(), window);
            if (in) out << t->Handle();
        }
        return out;
    };
    int round = 0;
    // Three rounds of 3, 60 and 600 changes, each round opening with a window selection made
    // before its changes; the changes run from few enough to insert one by one to enough to pack
    // the index anew.
    for (const int changed : {3, 60, 600}) {
        ++round;
        ASSERT_EQ(select(SelectWindow, {-10, -10, 0}, {400, 300, 0}), expected(SelectWindow, {-10, -10, 0}, {400, 300, 0}));
        for (int i = 0; i < changed; ++i) {
            // The index is (i·7 + round) % 600; 7 and 600 share no factor, so the 600-change round
            // reaches each text once.
            auto& t = texts[static_cast<std::size_t>((i * 7 + round) % 600)];
            // Texts erased in an earlier round are skipped.
            if (t->isErased()) continue;
            t->setTextString(QString(round + i % 5, QLatin1Char('W')));
            if (i % 3 == 0) t->setTextString(QStringLiteral("NUMBER %1").arg(i));
            if (i % 4 == 1) t->Move({0, 0, 0}, {3, 4, 0});
            if (i % 20 == 2) t->Erase();
        }
        const std::vector<std::pair<Point3, Point3>> windows{
            {{-10, -10, 0}, {400, 300, 0}}, {{0, 0, 0}, {35, 25, 0}}, {{95, 45, 0}, {160, 120, 0}},
            {{12, 3, 0}, {13, 200, 0}},     {{250, 150, 0}, {400, 200, 0}}};
        for (const auto& [a, b] : windows) {
            // The change count is streamed into any failure message.
            EXPECT_EQ(select(SelectWindow, a, b), expected(SelectWindow, a, b)) << changed << " rewritten";
            EXPECT_EQ(select(SelectCrossing, a, b), expected(SelectCrossing, a, b)) << changed << " rewritten";
        }
    }
}

// Each kind of geometry, scattered, turned and crossing one another, against the geometry's own
// window and crossing tests of every entity: windows drawn at random and windows whose sides
// run through the ends and box sides of entities, where touching decides.
struct KindCase {
    // name becomes the test name's suffix; add builds one entity at (x,y) in the given space,
    // drawing from the shared generator.
    const char* name;
    EntityPtr (*add)(const BlockPtr& space, std::mt19937& random, double x, double y);
};

// gtest prints a case by its name alone in test output.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class SelectionAgreesWithGeometry : public SelectionGeometryTest, public ::testing::WithParamInterface<KindCase> {};

// A new distribution on each call, drawing from the shared generator.
double uniformIn(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

TEST_P(SelectionAgreesWithGeometry, WindowAndCrossingTakeWhatTheGeometrySays) {
    std::mt19937 random(11);
    // MARK, an arc of radius 3, is the block that turnedReferences inserts.
    doc->Blocks()->Add({0, 0, 0}, "MARK")->AddArc({0, 0, 0}, 3, 0.3, 2.2);
    std::vector<EntityPtr> all;
    for (int i = 0; i < 400; ++i)
        all.push_back(GetParam().add(ms, random, uniformIn(random, 0, 200), uniformIn(random, 0, 200)));
    std::vector<double> xs, ys;
    for (const auto& e : all) {
        // Every box edge is kept so that odd queries can put window sides exactly on them, where
        // touching decides.
        const auto b = e->shape().box();
        xs.insert(xs.end(), {b.minX, b.maxX});
        ys.insert(ys.end(), {b.minY, b.maxY});
    }
    auto pick = [&](const std::vector<double>& from) {
        // A uniformly random element; from is never empty, since 400 entities each add two values.
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int q = 0; q < 60; ++q) {
        Point3 a{uniformIn(random, -10, 210), uniformIn(random, -10, 210), 0};
        Point3 b{a.x + uniformIn(random, 0, 60), a.y + uniformIn(random, 0, 60), 0};
        // The two x picks or the two y picks may come in either order, and select takes corners in
        // any order.
        if (q % 2 == 1) a = {pick(xs), pick(ys), 0}, b = {pick(xs), pick(ys), 0};
        const auto window = geometry::Box::of(a, b);
        QStringList expectWindow, expectCrossing;
        for (const auto& e : all) {
            if (geometry::insideWindow(e->shape(), window)) expectWindow << e->Handle();
            if (geometry::touchesWindow(e->shape(), window)) expectCrossing << e->Handle();
        }
        ASSERT_EQ(select(SelectWindow, a, b), expectWindow) << "window " << q;
        ASSERT_EQ(select(SelectCrossing, a, b), expectCrossing) << "crossing " << q;
    }
}

// The last argument turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SelectionAgreesWithGeometry,
    ::testing::Values(
        KindCase{"lines",
                 [](const BlockPtr& space, std::mt19937& random, double x, double y) -> EntityPtr {
                     // Some of no length, some level or upright, most slanted, a few long.
                     const int kind = std::uniform_int_distribution<int>(0, 9)(random);
                     // kind 9 gives a 120-long line, kinds 0-1 lie level, 2-3 stand upright, kind
                     // 4 has no length, and the rest are slanted at random.
                     const double length = kind == 9 ? 120 : uniformIn(random, 0, 20);
                     const double angle = kind < 2 ? 0 : kind < 4 ? std::numbers::pi / 2 : uniformIn(random, 0, 7);
                     if (kind == 4) return space->AddLine({x, y, 0}, {x, y, 0});
                     return space->AddLine({x, y, 0}, {x + length * std::cos(angle), y + length * std::sin(angle), 0});
                 }},
        KindCase{"arcsAndCircles",
                 [](const BlockPtr& space, std::mt19937& random, double x, double y) -> EntityPtr {
                     const double radius = uniformIn(random, 0.5, 25);
                     // About 30% are circles; the rest are arcs whose start and end angles fall
                     // anywhere in [0, 7), more than one turn.
                     if (uniformIn(random, 0, 1) < 0.3) return space->AddCircle({x, y, 0}, radius);
                     return space->AddArc({x, y, 0}, radius, uniformIn(random, 0, 7), uniformIn(random, 0, 7));
                 }},
        KindCase{"turnedTexts",
                 [](const BlockPtr& space, std::mt19937& random, double x, double y) -> EntityPtr {
                     auto text = space->AddText("T-12", {x, y, 0}, uniformIn(random, 1, 6));
                     text->setRotation(uniformIn(random, 0, 7));
                     return text;
                 }},
        KindCase{"bulgedPolylines",
                 [](const BlockPtr& space, std::mt19937& random, double x, double y) -> EntityPtr {
                     // A flat x, y list: the start point plus three more, each within 15 of the
                     // one before.
                     std::vector<double> points{x, y};
                     for (int k = 0; k < 3; ++k)
                         points.insert(points.end(), {points[points.size() - 2] + uniformIn(random, -15, 15),
                                                      points.back() + uniformIn(random, -15, 15)});
                     auto polyline = space->AddLightWeightPolyline(points);
                     // Bulges from -1.5 to 1.5 turn the three segments into arcs bending either
                     // way, or nearly straight ones.
                     for (int k = 0; k < 3; ++k) polyline->SetBulge(k, uniformIn(random, -1.5, 1.5));
                     return polyline;
                 }},
        KindCase{"turnedReferences",
                 [](const BlockPtr& space, std::mt19937& random, double x, double y) -> EntityPtr {
                     // Unequal x and y scales from 0.5 to 3, at any rotation.
                     return space->InsertBlock({x, y, 0}, "MARK", uniformIn(random, 0.5, 3), uniformIn(random, 0.5, 3),
                                               1, uniformIn(random, 0, 7));
                 }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

}  // namespace
