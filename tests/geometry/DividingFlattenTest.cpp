/*
 * Tests two geometry tools. DividingLines is checked as a pure function that returns the lines
 * splitting the gap between two lines into a given count, and the divide window is run on picked
 * lines. The flatten window is run over each entity kind it handles. Those runs check that Z
 * becomes 0 everywhere, that one undo brings the drawing back, and that a second run over a flat
 * drawing records nothing. They also check that entities the host refuses to change are passed
 * over, and that a release below 15 runs the tool without showing the window.
 */
#include "geometry/DividingLines.h"
#include "geometry/Frm2차원.h"
#include "geometry/frm선분할.h"

#include "GeometryWorld.h"
#include "platform/cad/entities/Ellipse.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/UndoHistory.h"
#include "support/DrawingDump.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace geometry {
namespace {

// Compares each axis within 1e-9, because the split points come from fractions such as 2/3.
void ExpectNear(const cad::Point3& a, const cad::Point3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

TEST(DividingLines, OrientsTheSecondLineAndSpacesEvenly) {
    // Drawn in opposite directions: the second line's ends are swapped, no line crosses over.
    auto lines = DividingLines({0, 0, 0}, {10, 0, 0}, {10, 4, 8}, {0, 4, 8}, 4);
    // With count 4, the lines stand at 1/4, 2/4 and 3/4 of the way. The first is at (0, 1, 2), a
    // quarter of (0, 4, 8).
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[0].first, {0, 1, 2});
    ExpectNear(lines[0].second, {10, 1, 2});
    ExpectNear(lines[2].first, {0, 3, 6});
    // Drawn the same way: no swap.
    lines = DividingLines({0, 0, 0}, {10, 0, 0}, {0, 4, 0}, {10, 4, 0}, 2);
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(lines[0].first, {0, 2, 0});
    ExpectNear(lines[0].second, {10, 2, 0});
    struct Case {
        double n;
        std::vector<double> at;
    };
    // Lines stand at steps of 1/n for as long as the step is below 1. n = 2.5 gives 0.4 and 0.8,
    // since 1.2 is past the end. n = 1 gives none, and so does a zero or negative count.
    for (const Case& c : {Case{1, {}}, Case{2.5, {0.4, 0.8}}, Case{1.5, {2.0 / 3}}, Case{5, {0.2, 0.4, 0.6, 0.8}},
                          Case{0, {}}, Case{-3, {}}}) {
        lines = DividingLines({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}, c.n);
        ASSERT_EQ(lines.size(), c.at.size()) << c.n;
        // The gap is 10, so each fraction shows up as y = 10 × fraction.
        for (std::size_t i = 0; i < c.at.size(); ++i) EXPECT_NEAR(lines[i].first.y, 10 * c.at[i], 1e-9) << c.n;
    }
}

TEST(DividingWindow, DividesTheFirstTwoPickedLinesAndLeavesNothingBehind) {
    GeometryWorld g;
    auto a = g.Line({0, 0, 0}, {10, 0, 0});
    // b is drawn from right to left, so it has to be turned before its ends are paired.
    auto b = g.Line({10, 6, 0}, {0, 6, 0});
    auto c = g.Line({0, 100, 0}, {10, 100, 0});
    auto& form = g.Show<frm선분할>(QStringLiteral("Cmd선분할"));
    form.Txt분할수->setText("3");
    g.world.doc()->SetVariable("OSMODE", std::int16_t(9));
    // Three lines are picked. Only the first two are divided, and c is left alone.
    g.world.script().select({a, b, c});
    const int before = g.Model().Count();
    form.Cmd확인_Click();
    // A count of 3 adds exactly two lines, at y = 2 and y = 4, and nothing else is left in the
    // drawing.
    ASSERT_EQ(g.Model().Count(), before + 2);
    // New entities are appended, so the first one added sits at the old count.
    auto first = cad::entityAs<cad::Line>(g.Model().Item(before));
    ExpectNear(first->StartPoint(), {0, 2, 0});
    ExpectNear(first->EndPoint(), {10, 2, 0});
    // OSMODE is back to the value set before the run.
    EXPECT_EQ(g.Osmode(), 9);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());

    // An empty count is refused with its own message.
    form.Txt분할수->clear();
    form.Cmd확인_Click();
    EXPECT_EQ(g.world.dialogs.messages().back().title, "분할갯수 입력오류");
    EXPECT_EQ(g.world.dialogs.messages().back().text, "분할갯수을 입력하시오.    ");
}

TEST(FlattenWindow, PutsEveryKindOnZeroZ) {
    GeometryWorld g;
    auto& m = g.Model();
    auto line = g.Line({0, 0, 5}, {10, 0, -3});
    auto circle = m.AddCircle({1, 2, 7}, 3);
    auto arc = m.AddArc({1, 2, 7}, 3, 0, 1);
    auto light = m.AddLightWeightPolyline({0, 0, 5, 5});
    light->setElevation(4);
    // A 3D polyline keeps a Z for each vertex, unlike the lightweight one, which has a single
    // elevation.
    auto heavy = cad::Polyline::create({1, 2, 3, 4, 5, 6}, cad::Polyline::Kind::Space3d);
    m.AddEntity(heavy);
    auto text = g.Text("T", {1, 1, 9});
    auto point = m.AddPoint({3, 3, 3});
    auto mtext = m.AddMText({2, 2, 2}, 0, "M");
    auto& form = forms::Forms().Get<Frm2차원>();
    g.world.script().select({line, circle, arc, light, heavy, text, point, mtext});
    // The palette text before the run, kept to show that the run added none.
    const QString said = g.world.palette->Message();
    form.Cmd확인_Click();
    EXPECT_EQ(line->StartPoint(), (cad::Point3{0, 0, 0}));
    EXPECT_EQ(line->EndPoint(), (cad::Point3{10, 0, 0}));
    EXPECT_EQ(circle->Center().z, 0);
    EXPECT_EQ(arc->Center().z, 0);
    EXPECT_EQ(light->Elevation(), 0);
    // The lightweight polyline's 2D vertices stay as they were; only its elevation drops to 0.
    EXPECT_EQ(light->Coordinates(), (std::vector<double>{0, 0, 5, 5}));
    // Every third coordinate, the Z of each vertex, becomes 0.
    EXPECT_EQ(heavy->Coordinates(), (std::vector<double>{1, 2, 0, 4, 5, 0}));
    EXPECT_EQ(text->InsertionPoint().z, 0);
    EXPECT_EQ(point->Coordinates(), (cad::Point3{3, 3, 0}));
    EXPECT_EQ(mtext->InsertionPoint().z, 0);
    // The TEMP selection set is deleted after the run.
    EXPECT_THROW(g.world.doc()->SelectionSets()->Item(QStringLiteral("TEMP")), cad::Error);
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    EXPECT_FALSE(g.world.palette->ProgressVisible());
    // Every kind flattened whole: nothing to tell (an arc's end points follow its centre).
    EXPECT_EQ(g.world.palette->Message(), said);
}

// Every kind the tool flattens comes back whole with one undo, and is flattened again by the redo;
// a second run over the drawing, flat now, changes nothing, says nothing and leaves no step.
TEST(FlattenWindow, OneUndoBringsBackEveryKindAndARunOverAFlatDrawingLeavesNoStep) {
    GeometryWorld g;
    auto& m = g.Model();
    const auto doc = g.world.doc();
    std::vector<cad::EntityPtr> raised{g.Line({0, 0, 5}, {10, 0, -3}), m.AddCircle({1, 2, 7}, 3),
                                       m.AddArc({1, 2, 7}, 3, 0, 1), g.Text("T", {1, 1, 9}),
                                       m.AddMText({2, 2, 2}, 0, "M"), m.AddPoint({3, 3, 3}),
                                       m.AddSolid({0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4})};
    auto light = m.AddLightWeightPolyline({0, 0, 5, 5});
    light->setElevation(4);
    auto heavy = cad::Polyline::create({1, 2, 3, 4, 5, 6}, cad::Polyline::Kind::Space3d);
    m.AddEntity(heavy);
    auto hatch = cad::Hatch::create(QStringLiteral("ANSI31"), {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}});
    m.AddEntity(hatch);
    hatch->setElevation(6);
    auto ellipse = cad::Ellipse::create({20, 20, 8}, {5, 0, 0}, 0.5);
    m.AddEntity(ellipse);
    g.world.doc()->Blocks()->Add({0, 0, 0}, QStringLiteral("MARK"))->AddCircle({0, 0, 0}, 1);
    raised.insert(raised.end(), {light, heavy, hatch, ellipse, m.InsertBlock({4, 4, 6}, QStringLiteral("MARK"), 1, 1, 1, 0)});
    // The drawing made for the run is no step of it.
    doc->changeSummary().report();
    doc->undoHistory().clear();
    // A dump of the whole drawing: the state one undo must return to.
    const std::string before = testsupport::DumpDrawing(*doc);

    g.world.script().select(raised);
    forms::Forms().Get<Frm2차원>().Cmd확인_Click();
    doc->changeSummary().report();
    const std::string after = testsupport::DumpDrawing(*doc);
    ASSERT_NE(after, before);
    EXPECT_EQ(hatch->Elevation(), 0);
    EXPECT_EQ(ellipse->Center().z, 0);
    // The whole run, over every entity, makes exactly one undo step.
    ASSERT_EQ(doc->undoHistory().undoCount(), 1u);

    // undo returns the step's label, which begins with "Undo: ".
    EXPECT_TRUE(doc->undoHistory().undo().startsWith(QStringLiteral("Undo: ")));
    const std::string undone = testsupport::DumpDrawing(*doc);
    // When the drawing does not come back exactly, the difference between the dumps is printed.
    EXPECT_TRUE(undone == before) << testsupport::DumpDifference(before, undone);
    doc->undoHistory().redo();
    const std::string redone = testsupport::DumpDrawing(*doc);
    EXPECT_TRUE(redone == after) << testsupport::DumpDifference(after, redone);

    // Command records from here on belong to the second run.
    const std::size_t linesBefore = doc->commandRecords().size();
    g.world.script().select(raised);
    forms::Forms().Get<Frm2차원>().Cmd확인_Click();
    doc->changeSummary().report();
    EXPECT_EQ(testsupport::DumpDrawing(*doc), after);
    // The flat drawing adds no undo step, so the count stays at 1.
    EXPECT_EQ(doc->undoHistory().undoCount(), 1u);
    for (std::size_t i = linesBefore; i < doc->commandRecords().size(); ++i)
        EXPECT_FALSE(doc->commandRecords()[i].text.contains(QStringLiteral("changed"))) << doc->commandRecords()[i].text.toStdString();
}

// A value the host refuses to take back leaves that entity as it was; the entities after it
// are flattened all the same, and so are the kinds with their own point members. The user is
// told how many objects were left as they were, and why.
TEST(FlattenWindow, PassesOverRefusedWritesAndGoesOn) {
    GeometryWorld g;
    auto& m = g.Model();
    auto layers = g.world.doc()->Layers();
    layers->Add(QStringLiteral("LOCKED"));
    // The line is put on a layer that is then locked, so the host refuses to write its points.
    auto locked = g.Line({0, 0, 5}, {10, 0, -3});
    locked->setLayer(QStringLiteral("LOCKED"));
    layers->Item(QStringLiteral("LOCKED"))->setLock(true);
    auto circle = m.AddCircle({1, 2, 7}, 3);
    auto solid = m.AddSolid({0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4});
    g.world.doc()->Blocks()->Add({0, 0, 0}, QStringLiteral("MARK"))->AddCircle({0, 0, 0}, 1);
    auto block = m.InsertBlock({4, 4, 6}, QStringLiteral("MARK"), 1, 1, 1, 0);
    g.world.script().select({locked, circle, solid, block});
    forms::Forms().Get<Frm2차원>().Cmd확인_Click();
    // The refused line keeps both of its Z values.
    EXPECT_EQ(locked->StartPoint(), (cad::Point3{0, 0, 5}));
    EXPECT_EQ(locked->EndPoint(), (cad::Point3{10, 0, -3}));
    EXPECT_EQ(circle->Center(), (cad::Point3{1, 2, 0}));
    // All four solid corners lose their Z: 1, 2, 3 and 4 all become 0.
    EXPECT_EQ(solid->Coordinates(), (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}));
    EXPECT_EQ(block->InsertionPoint(), (cad::Point3{4, 4, 0}));
    EXPECT_TRUE(g.world.palette->Timer1Enabled());
    // Only the start of the message is fixed here; the host's error text follows it.
    EXPECT_THAT(g.world.palette->Message().toStdString(),
                ::testing::StartsWith("Z 값을 0 으로 하지 못한 객체 1개 (AutoCAD 오류: "));
}

TEST(FlattenWindow, OneClickRunsWithoutShowingTheWindowBelowFifteenToo) {
    GeometryWorld g(QStringLiteral("14.01"));
    auto line = g.Line({0, 0, 5}, {10, 0, -3});
    g.world.script().select({line});
    auto& form = forms::Forms().Get<Frm2차원>();
    form.Cmd확인_Click();
    // The one-click run never shows the window.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(line->EndPoint().z, 0);
}

}  // namespace
}  // namespace geometry
