/*
 * Tests for Frm철근표시 and the TickMarks helpers. Lines act as bars, the script supplies two fence
 * points, and Cmd확인_Click draws the fence line plus one tick line centred on each chosen crossing.
 * Run returns the added lines with the fence first. Bars are taken by the colour in Txt선택컬러 or the
 * layer in Cbo선택레이어. Txt길이 and Txt각도 set the tick length and angle, Cbo표시레이어 sets the drawing
 * layer, and Chk징검다리 ticks every second crossing counted from the first point. Validation, cancel
 * paths and the layer-list filler are also covered.
 */
#include "rebar/Frm철근표시.h"
#include "rebar/TickMarks.h"

#include "forms/PaletteFillers.h"
#include "host/HostState.h"
#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cmath>

namespace rebar {
namespace {

// The expected tick ends in the first test use this value of π and are compared within 1e-6.
constexpr double kPi = 3.141592654;

class TickMarkerTest : public testsupport::PaletteTest {
protected:
    // Layers "1" and "4" match the defaults of Cbo표시레이어 and Cbo선택레이어, so a default run can set and
    // match them.
    void SetUp() override {
        PaletteTest::SetUp();
        world.doc()->Layers()->Add("1");
        world.doc()->Layers()->Add("4");
    }

    Frm철근표시& Form() { return forms::Forms().Get<Frm철근표시>(); }

    // The defaults are colour 4 on layer "0", so a bar is chosen by the default colour, not by its
    // layer.
    std::shared_ptr<cad::Line> Bar(cad::Point3 from, cad::Point3 to, std::int16_t colour = 4,
                                   const QString& layer = "0") {
        auto line = world.doc()->ModelSpace()->AddLine(from, to);
        line->setColor(colour);
        line->setLayer(layer);
        return line;
    }
    // Vertical bars crossing y = 0.
    void VerticalBars(std::initializer_list<double> xs) {
        for (double x : xs) Bar({x, -500, 0}, {x, 500, 0});
    }
    // Horizontal bars crossing x = 0.
    void HorizontalBars(std::initializer_list<double> ys) {
        for (double y : ys) Bar({-500, y, 0}, {500, y, 0});
    }

    // Runs with the fence from `first` to `second`; returns the lines drawn (fence first).
    std::vector<std::shared_ptr<cad::Line>> Run(cad::Point3 first, cad::Point3 second) {
        const int before = world.doc()->ModelSpace()->Count();
        world.script().point(first).point(second);
        Form().Cmd확인_Click();
        return world.addedSince<cad::Line>(before);
    }

    // The midpoints of the ticks drawn, in drawing order.
    static std::vector<cad::Point3> Centres(const std::vector<std::shared_ptr<cad::Line>>& drawn) {
        std::vector<cad::Point3> centres;
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            const cad::Point3 a = drawn[i]->StartPoint(), b = drawn[i]->EndPoint();
            centres.push_back({std::round((a.x + b.x) / 2 * 1e6) / 1e6, std::round((a.y + b.y) / 2 * 1e6) / 1e6, 0});
        }
        return centres;
    }
};

// The fence rises from y 10 to 20 over x -50 to 450, so the crossing at x 100 lies at y 13. The
// 45° tick of length 150 spans d = 75 × cos 45° ≈ 53.03 on each axis. The second point request
// uses the first point as its base.
TEST_F(TickMarkerTest, DefaultsTickEveryFencedBarAndDrawTheFence) {
    VerticalBars({0, 100, 200, 300, 400});
    const auto drawn = Run({-50, 10, 0}, {450, 20, 0});
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0]->StartPoint(), (cad::Point3{-50, 10, 0}));
    EXPECT_EQ(drawn[0]->EndPoint(), (cad::Point3{450, 20, 0}));
    EXPECT_EQ(drawn[0]->Layer(), "1");
    const double d = 75 * std::cos(45 * kPi / 180);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        const double x = 100.0 * static_cast<double>(i - 1);
        const double y = 10 + (x + 50) / 500 * 10;
        EXPECT_NEAR(drawn[i]->StartPoint().x, x - d, 1e-6);
        EXPECT_NEAR(drawn[i]->StartPoint().y, y - d, 1e-6);
        EXPECT_NEAR(drawn[i]->EndPoint().x, x + d, 1e-6);
        EXPECT_NEAR(drawn[i]->EndPoint().y, y + d, 1e-6);
        EXPECT_NEAR(drawn[i]->Length(), 150, 1e-4);
        EXPECT_EQ(drawn[i]->Layer(), "1");
    }
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("표시"), cad::Error);
    EXPECT_EQ(world.script().prompts(),
              (QStringList{"철근선택 Fence 기능의 첫점 : ", "철근선택 Fence 기능의 두번째점 : "}));
    ASSERT_TRUE(world.script().requests()[1].base.has_value());
    EXPECT_EQ(*world.script().requests()[1].base, (cad::Point3{-50, 10, 0}));
}

// A line qualifies by colour 4 on any layer or by layer "4" in any colour. The colour-4 circle is
// skipped because it is not a line.
TEST_F(TickMarkerTest, TakesLinesOfTheColourOrOnTheLayerOnly) {
    Bar({0, -100, 0}, {0, 100, 0}, 4, "0");                              // colour
    Bar({100, -100, 0}, {100, 100, 0}, cad::ColorByLayer, "4");          // layer
    Bar({200, -100, 0}, {200, 100, 0}, 1, "0");                          // neither
    world.doc()->ModelSpace()->AddCircle({300, 0, 0}, 50)->setColor(4);  // not a line
    Bar({400, -100, 0}, {400, 100, 0}, 3, "4");                          // layer
    const auto drawn = Run({-50, 0, 0}, {450, 0, 0});
    EXPECT_EQ(Centres(drawn), (std::vector<cad::Point3>{{0, 0, 0}, {100, 0, 0}, {400, 0, 0}}));
}

// With colour 2 and layer "rebar", the colour-4 bar is no longer taken. The REBAR bar still
// matches because of its layer.
TEST_F(TickMarkerTest, ColourAndLayerBoxesChooseTheBars) {
    world.doc()->Layers()->Add("REBAR");
    Bar({0, -100, 0}, {0, 100, 0}, 4);
    Bar({100, -100, 0}, {100, 100, 0}, 2);
    Bar({200, -100, 0}, {200, 100, 0}, cad::ColorByLayer, "REBAR");
    Form().Txt선택컬러->setText("2");
    Form().Cbo선택레이어->setEditText("rebar");  // layer names match without regard to case
    EXPECT_EQ(Centres(Run({-50, 0, 0}, {250, 0, 0})), (std::vector<cad::Point3>{{100, 0, 0}, {200, 0, 0}}));
}

struct AlternationCase {
    const char* name;
    bool vertical;  // bars vertical (fence across) or horizontal (fence down)
    std::vector<double> bars;
    cad::Point3 first, second;
    std::vector<double> ticked;  // positions along the fence, in drawing order of the ticks
};

class Alternation : public TickMarkerTest, public ::testing::WithParamInterface<AlternationCase> {};

// Bars are created in the listed, unsorted order, so the ticks must follow distance along the
// fence rather than creation order.
TEST_P(Alternation, TicksEverySecondCrossingFromTheFirstPoint) {
    const AlternationCase& c = GetParam();
    for (double at : c.bars) {
        if (c.vertical)
            Bar({at, -1000, 0}, {at, 1000, 0});
        else
            Bar({-1000, at, 0}, {1000, at, 0});
    }
    Form().Chk징검다리->setChecked(true);
    const auto centres = Centres(Run(c.first, c.second));
    std::vector<double> along;
    for (const cad::Point3& p : centres) along.push_back(c.vertical ? p.x : p.y);
    EXPECT_EQ(along, c.ticked);
}

// Traces. Left to right over 0, 100, 200 and 300, starting from x -50, ticks 0 and 200; from x 350
// it ticks 300 and 100. Five bars from x 450 give 400, 200 and 0. For steep fences the crossings
// are ordered by Y from the first point.
INSTANTIATE_TEST_SUITE_P(
    Fences, Alternation,
    ::testing::Values(
        AlternationCase{"leftToRight", true, {300, 0, 200, 100}, {-50, 0, 0}, {350, 0, 0}, {0, 200}},
        AlternationCase{"rightToLeft", true, {0, 100, 200, 300}, {350, 0, 0}, {-50, 0, 0}, {300, 100}},
        AlternationCase{"fiveLeftToRight", true, {0, 100, 200, 300, 400}, {-50, 0, 0}, {450, 0, 0}, {0, 200, 400}},
        AlternationCase{"fiveRightToLeft", true, {0, 100, 200, 300, 400}, {450, 0, 0}, {-50, 0, 0}, {400, 200, 0}},
        AlternationCase{"steepTopToBottom", false, {200, 0, 300, 100}, {10, 350, 0}, {-10, -50, 0}, {300, 100}},
        AlternationCase{"steepBottomToTop", false, {200, 0, 300, 100}, {10, -50, 0}, {-10, 350, 0}, {0, 200}},
        // A fence straight down: every crossing has the same X, so only ordering by Y is right.
        AlternationCase{"straightDown", false, {300, 0, 200, 100}, {0, -50, 0}, {0, 350, 0}, {0, 200}},
        AlternationCase{"oneBar", true, {100}, {350, 0, 0}, {-50, 0, 0}, {100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The raised bar has no crossing with the fence at z 0. Because it is not counted, alternation
// over 0, 200 and 300 ticks 0 and 300, not 0 and 200.
TEST_F(TickMarkerTest, BarWithoutACrossingGetsNoTickAndIsNotCounted) {
    VerticalBars({0, 200, 300});
    Bar({100, -100, 10}, {100, 100, 10});  // fenced on screen, but at another elevation than the fence line
    Form().Chk징검다리->setChecked(true);
    EXPECT_EQ(Centres(Run({-50, 0, 0}, {350, 0, 0})), (std::vector<cad::Point3>{{0, 0, 0}, {300, 0, 0}}));
}

// The button negates the text, so 45 becomes -45 and the tick then runs right and downward. Empty
// text reads as 0 and shows as "0".
TEST_F(TickMarkerTest, DirectionButtonNegatesTheAngle) {
    Form().Cmd방향전환->click();
    EXPECT_EQ(Form().Txt각도->text(), "-45");
    VerticalBars({0});
    const auto drawn = Run({-50, 0, 0}, {50, 0, 0});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_LT(drawn[1]->StartPoint().x, drawn[1]->EndPoint().x);
    EXPECT_GT(drawn[1]->StartPoint().y, drawn[1]->EndPoint().y);
    Form().Cmd방향전환_Click();
    EXPECT_EQ(Form().Txt각도->text(), "45");
    Form().Txt각도->setText("");
    Form().Cmd방향전환_Click();
    EXPECT_EQ(Form().Txt각도->text(), "0");
}

// An empty length stops the run before any request. One critical OK box appears, nothing is drawn,
// the form stays visible, and the timer remains off.
TEST_F(TickMarkerTest, EmptyLengthIsRefusedBeforeAnythingHappens) {
    VerticalBars({0});
    Form().show();
    world.palette->SetTimer1Enabled(false);
    Form().Txt길이->setText("");
    const int before = world.doc()->ModelSpace()->Count();
    Form().Cmd확인_Click();
    ASSERT_EQ(world.dialogs.messages().size(), 1u);
    const auto& box = world.dialogs.messages()[0];
    EXPECT_EQ(box.text, "철근표시(/) 길이를 입력하시오.    ");
    EXPECT_EQ(box.title, "글자크기 입력오류");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(box.buttons, ui::Buttons::OK);
    EXPECT_EQ(world.doc()->ModelSpace()->Count(), before);
    EXPECT_TRUE(Form().isVisible());
    EXPECT_FALSE(world.palette->Timer1Enabled());  // not touched
    EXPECT_TRUE(world.script().requests().empty());
}

// Non-numeric boxes read as 0. A zero length gives a tick whose start and end are both the
// crossing, and colour 0 picks only the colour-0 bar, while the colour-4 bar on layer "0" is left
// out.
TEST_F(TickMarkerTest, NonNumericBoxesReadZero) {
    VerticalBars({0});                      // colour 4 on layer "0": not taken by colour 0
    Bar({100, -100, 0}, {100, 100, 0}, 0);  // colour 0 (by block): taken by colour 0
    Form().Txt길이->setText("x");
    Form().Txt각도->setText("y");
    Form().Txt선택컬러->setText("z");
    const auto drawn = Run({-50, 0, 0}, {150, 0, 0});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1]->StartPoint(), (cad::Point3{100, 0, 0}));
    EXPECT_EQ(drawn[1]->EndPoint(), (cad::Point3{100, 0, 0}));
}

struct CancelCase {
    const char* name;
    int pointsGiven;
};

class CancelledFence : public TickMarkerTest, public ::testing::WithParamInterface<CancelCase> {};

// Cancelling at either point draws nothing and removes the selection set. OSMODE ends at the 35
// set beforehand, and the timer and message are back.
TEST_P(CancelledFence, DrawsNothingAndRestoresThePalette) {
    VerticalBars({0, 100});
    world.doc()->SetVariable("OSMODE", 35);
    const int before = world.doc()->ModelSpace()->Count();
    if (GetParam().pointsGiven > 0) world.script().point({-50, 0, 0});
    world.script().escape();
    Form().Cmd확인_Click();
    EXPECT_EQ(world.doc()->ModelSpace()->Count(), before);
    EXPECT_THROW(world.doc()->SelectionSets()->Item("표시"), cad::Error);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_EQ(world.doc()->GetVariable("OSMODE").toInt(), 35);
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(world.palette->Message(), "메세지");
}

INSTANTIATE_TEST_SUITE_P(Picks, CancelledFence,
                         ::testing::Values(CancelCase{"firstPoint", 0}, CancelCase{"secondPoint", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the tick layer cannot be set, both the fence and the tick fall back to the current layer
// "0".
TEST_F(TickMarkerTest, TickLayerThatCannotBeSetLeavesTheCurrentLayer) {
    VerticalBars({0});
    Form().Cbo표시레이어->setEditText("NO SUCH LAYER");
    const auto drawn = Run({-50, 0, 0}, {50, 0, 0});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->Layer(), "0");
    EXPECT_EQ(drawn[1]->Layer(), "0");
    EXPECT_EQ(world.palette->Message(), "메세지");
}

TEST_F(TickMarkerTest, EmptyTickLayerKeepsTheCurrentLayer) {
    VerticalBars({0});
    Form().Cbo표시레이어->setEditText("");
    const auto drawn = Run({-50, 0, 0}, {50, 0, 0});
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1]->Layer(), "0");
}

TEST_F(TickMarkerTest, CancelHidesAndKeepsTheInputs) {
    Form().Txt길이->setText("300");
    Form().show();
    Form().Cmd취소_Click();
    EXPECT_FALSE(Form().isVisible());
    ASSERT_NE(forms::Forms().Find<Frm철근표시>(), nullptr);
    EXPECT_EQ(Form().Txt길이->text(), "300");
}

TEST_F(TickMarkerTest, DesignValues) {
    EXPECT_EQ(Form().Txt선택컬러->text(), "4");
    EXPECT_EQ(Form().Cbo선택레이어->currentText(), "4");
    EXPECT_EQ(Form().Txt길이->text(), "150");
    EXPECT_EQ(Form().Txt각도->text(), "45");
    EXPECT_EQ(Form().Cbo표시레이어->currentText(), "1");
    EXPECT_FALSE(Form().Chk징검다리->isChecked());
    EXPECT_EQ(Form().Chk징검다리->text(), "징검다리 (한개씩 띄어서)");
    EXPECT_EQ(Form().Cmd확인->text(), "철근선택");
    EXPECT_EQ(Form().Cmd방향전환->text(), "―");
    EXPECT_EQ(Form().Caption(), "");
}

// Installs a filler that calls forms::Cmd철근표시_Click with both lists and the palette button.
// TearDown clears it so that other tests run without a filler.
class TickLayerLists : public TickMarkerTest {
protected:
    void SetUp() override {
        TickMarkerTest::SetUp();
        Frm철근표시::SetLayerListFiller([this](Frm철근표시& form) {
            forms::Cmd철근표시_Click(form, *form.Cbo표시레이어, *form.Cbo선택레이어, host::Doc(),
                                     world.palette->Button("Cmd철근표시"));
        });
    }
    void TearDown() override { Frm철근표시::SetLayerListFiller({}); }

    // Expected list contents: every layer in document order, followed by the refresh entry.
    QStringList LayersWithRefresh() const {
        QStringList names;
        for (int i = 0; i < world.doc()->Layers()->Count(); ++i) names << world.doc()->Layers()->Item(i)->Name();
        return names << "*정보갱신*";
    }

    static QStringList Entries(const QComboBox& list) {
        QStringList entries;
        for (int i = 0; i < list.count(); ++i) entries << list.itemText(i);
        return entries;
    }
};

// Activating the last entry refills only Cbo표시레이어, which then picks up "NEW", selects its first
// item and shows the form again. Cbo선택레이어 keeps its old entries and its text.
TEST_F(TickLayerLists, RefreshItemRefillsOnlyThatList) {
    Frm철근표시& form = Form();
    Frm철근표시::LayerListFillerInstalled()(form);
    const QStringList before = LayersWithRefresh();
    EXPECT_EQ(Entries(*form.Cbo표시레이어), before);
    EXPECT_EQ(Entries(*form.Cbo선택레이어), before);
    EXPECT_EQ(form.Cbo표시레이어->currentText(), "1");
    world.doc()->Layers()->Add("NEW");

    form.Cbo선택레이어->setEditText("4");
    const int refresh = form.Cbo표시레이어->count() - 1;
    form.Cbo표시레이어->setCurrentIndex(refresh);
    emit form.Cbo표시레이어->activated(refresh);

    EXPECT_EQ(Entries(*form.Cbo표시레이어), LayersWithRefresh());
    EXPECT_TRUE(Entries(*form.Cbo표시레이어).contains("NEW"));
    EXPECT_EQ(form.Cbo표시레이어->currentText(), form.Cbo표시레이어->itemText(0));
    EXPECT_EQ(Entries(*form.Cbo선택레이어), before);
    EXPECT_EQ(form.Cbo선택레이어->currentText(), "4");
    EXPECT_TRUE(form.isVisible());  // shown again at its button
}

// Choosing any other entry only sets the box text; the entry count stays the same.
TEST_F(TickLayerLists, OtherChoicesOnlyStandInTheBox) {
    Frm철근표시& form = Form();
    Frm철근표시::LayerListFillerInstalled()(form);
    const int count = form.Cbo선택레이어->count();
    form.Cbo선택레이어->setCurrentIndex(form.Cbo선택레이어->findText("1"));
    form.Cbo선택레이어_Click();
    EXPECT_EQ(form.Cbo선택레이어->currentText(), "1");
    EXPECT_EQ(form.Cbo선택레이어->count(), count);
}

// DirectionOf returns Across only when |dx| exceeds |dy|, so equal extents count as Down. TickAt
// centres a tick of length 5 at (10, 20), giving y from 15 to 25 at 90°. From x -1, the keys order
// the crossings (0, 3), (5, 1), (5, 2), and alternation keeps the first and third, with y 3 and 2.
TEST(TickMarks, DirectionAndTickEnds) {
    EXPECT_EQ(DirectionOf({0, 0, 0}, {10, 9, 0}), FenceDirection::Across);
    EXPECT_EQ(DirectionOf({0, 0, 0}, {-10, 10, 0}), FenceDirection::Down);  // equal extents
    EXPECT_EQ(DirectionOf({0, 0, 0}, {0, -3, 0}), FenceDirection::Down);
    const TickEnds ends = TickAt({10, 20}, 5, TickAngle(90));
    EXPECT_NEAR(ends.start.x, 10, 1e-8);
    EXPECT_NEAR(ends.start.y, 15, 1e-8);
    EXPECT_NEAR(ends.end.y, 25, 1e-8);
    // Equal keys keep their order when alternating.
    const auto ticked = TickedCrossings({{5, 1}, {5, 2}, {0, 3}}, {-1, 0, 0}, {9, 0, 0}, true);
    ASSERT_EQ(ticked.size(), 2u);
    EXPECT_EQ(ticked[0].y, 3);
    EXPECT_EQ(ticked[1].y, 2);
}

}  // namespace
}  // namespace rebar
