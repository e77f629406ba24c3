/*
 * Drives the attribute form's Cmd확인_Click inside a PaletteTest world. Each test places "BAR" block
 * references with tagged attributes in model space, scripts the host's answers to the block pick
 * and the point pick, and reads back the texts and circles added since before_. The cases cover
 * the row layout, exact tag matching and tags taken from the form's boxes. They also check that
 * every ending, from success to a cancelled point or a host fault, unloads the form, re-enables
 * the palette timer, hides progress and drops the "TEMP" selection set.
 */
#include "rebar/Frm속성해체.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace rebar {
namespace {

using Attributes = std::vector<std::pair<QString, QString>>;  // tag, text

class AttributeMarksTest : public testsupport::PaletteTest {
protected:
    // Returns the form the tests drive. The ending test calls it again after the unload to inspect
    // a newly made one.
    Frm속성해체& Form() { return forms::Forms().Get<Frm속성해체>(); }

    // The block stands at (x, 5000). y is lowered before each use, so attributes sit at 4900, 4800
    // and so on, with height 50.
    cad::EntityPtr Block(const Attributes& attributes, double x = 0) {
        auto ref = cad::BlockReference::create("BAR", {x, 5000, 0});
        double y = 5000;
        for (const auto& [tag, text] : attributes)
            ref->addAttribute(cad::Attribute::create(tag, text, {x, y -= 100, 0}, 50));
        return world.doc()->ModelSpace()->AddEntity(ref);
    }

    // The user picks the blocks, then the point of the first row.
    void Run(const std::vector<cad::EntityPtr>& blocks, cad::Point3 at = {1000, 2000, 0}) {
        // The count is taken first so Added sees only what the run draws. The pick is scripted
        // before the point because the form asks for them in that order.
        before_ = world.doc()->ModelSpace()->Count();
        world.script().select(blocks).point(at);
        Form().Cmd확인_Click();
    }

    template <class T>
    std::vector<std::shared_ptr<T>> Added() const {
        // addedSince yields nullptr for added entities that are not a T. Those are removed,
        // leaving only the wanted kind in drawing order.
        std::vector<std::shared_ptr<T>> added = world.addedSince<T>(before_);
        std::erase(added, nullptr);
        return added;
    }

    int before_ = 0;
};

struct Written {
    QString text;
    double x, y;
};

TEST_F(AttributeMarksTest, WritesOneRowPerBlockInSelectionOrder) {
    const auto a = Block({{"RN", "A1"}, {"DIA", "D13"}});
    const auto b = Block({{"DIA", "D16"}, {"RN", "A2"}});
    const auto c = Block({{"RN", "B1"}, {"DIA", "H22"}});
    Run({b, a, c});

    std::vector<Written> texts;
    for (const auto& t : Added<cad::Text>()) {
        EXPECT_DOUBLE_EQ(t->Height(), 125);
        EXPECT_EQ(t->HorizontalAlignment(), cad::HorizontalCenter);
        EXPECT_EQ(t->VerticalAlignment(), cad::VerticalMiddle);
        texts.push_back({t->TextString(), t->TextAlignmentPoint().x, t->TextAlignmentPoint().y});
    }
    // Rows start at the picked point and step 500 down per block, in pick order. Marks sit at x
    // 1000 inside a radius-200 circle and diameters 600 to the right, all height 125 and centred.
    // Within a block the texts follow attribute order, so b writes D16 before A2.
    const std::vector<Written> expected{{"D16", 1600, 2000}, {"A2", 1000, 2000}, {"A1", 1000, 1500},
                                        {"D13", 1600, 1500}, {"B1", 1000, 1000}, {"H22", 1600, 1000}};
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_DOUBLE_EQ(texts[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(texts[i].y, expected[i].y);
    }

    const auto circles = Added<cad::Circle>();
    ASSERT_EQ(circles.size(), 3u);
    const double rows[] = {2000, 1500, 1000};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(circles[i]->Center(), (cad::Point3{1000, rows[i], 0}));
        EXPECT_DOUBLE_EQ(circles[i]->Radius(), 200);
    }
}

struct RowCase {
    const char* name;
    Attributes attributes;
    QStringList texts;  // in drawing order
    int circles;
};

class AttributeRows : public AttributeMarksTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(AttributeRows, TagsMatchExactly) {
    const RowCase& c = GetParam();
    const auto first = Block(c.attributes);
    const auto next = Block({{"RN", "Z9"}});
    Run({first, next});

    QStringList texts;
    for (const auto& t : Added<cad::Text>()) texts << t->TextString();
    EXPECT_EQ(texts, c.texts + QStringList{"Z9"});
    const auto circles = Added<cad::Circle>();
    ASSERT_EQ(static_cast<int>(circles.size()), c.circles + 1);
    // The next block moves down a row whatever this one held.
    EXPECT_EQ(circles.back()->Center(), (cad::Point3{1000, 1500, 0}));
}

// Tags match with case: "rn" and "Dia" are ignored. Each RN attribute writes a text and a circle,
// while DIA writes a text only.
INSTANTIATE_TEST_SUITE_P(Blocks, AttributeRows,
                         ::testing::Values(RowCase{"both", {{"RN", "A1"}, {"DIA", "D13"}}, {"A1", "D13"}, 1},
                                           RowCase{"diameterOnly", {{"DIA", "D19"}}, {"D19"}, 0},
                                           RowCase{"neitherTag", {{"NO", "3"}, {"LEN", "1200"}}, {}, 0},
                                           RowCase{"noAttributes", {}, {}, 0},
                                           RowCase{"caseCounts", {{"rn", "A1"}, {"Dia", "D13"}}, {}, 0},
                                           RowCase{"twoMarkTags", {{"RN", "A1"}, {"RN", "A2"}}, {"A1", "A2"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributeMarksTest, TagBoxesNameTheAttributes) {
    Form().Txt철근번호->setText("MARK");
    Form().Txt철근직경->setText("SIZE");
    // With the boxes set, "RN" no longer matches, so only the MARK and SIZE values are written.
    Run({Block({{"RN", "A1"}, {"MARK", "C3"}, {"SIZE", "D25"}})});
    QStringList texts;
    for (const auto& t : Added<cad::Text>()) texts << t->TextString();
    EXPECT_EQ(texts, (QStringList{"C3", "D25"}));
}

TEST_F(AttributeMarksTest, EndsWithTheWindowUnloadedAndThePaletteRunning) {
    Form().Txt철근번호->setText("MARK");
    Run({Block({{"MARK", "A1"}})});
    EXPECT_EQ(forms::Forms().Find<Frm속성해체>(), nullptr);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    // Item throws cad::Error here because the "TEMP" set has been removed.
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    world.processDeletes();
    EXPECT_EQ(Form().Txt철근번호->text(), "RN");  // opened afresh with its design values
    EXPECT_EQ(Form().Txt철근직경->text(), "DIA");
}

TEST_F(AttributeMarksTest, NothingPickedAsksForNoPoint) {
    Block({{"RN", "A1"}});
    // Enter answers the block pick with nothing. The scripted point is then never asked for and
    // stays pending, and nothing is drawn.
    world.script().enter().point({0, 0, 0});
    before_ = world.doc()->ModelSpace()->Count();
    Form().Cmd확인_Click();
    EXPECT_EQ(world.script().pending(), 1u);
    EXPECT_EQ(world.doc()->ModelSpace()->Count(), before_);
    EXPECT_EQ(forms::Forms().Find<Frm속성해체>(), nullptr);
    EXPECT_TRUE(world.palette->Timer1Enabled());
}

TEST_F(AttributeMarksTest, OnlyBlockReferencesArePicked) {
    const auto text = world.doc()->ModelSpace()->AddText("RN", {0, 0, 0}, 10);
    const auto block = Block({{"RN", "A1"}});
    // The text is skipped without using up a row: the block's circle lands on the first row at
    // (1000, 2000).
    Run({text, block});
    ASSERT_EQ(Added<cad::Circle>().size(), 1u);
    EXPECT_EQ(Added<cad::Circle>()[0]->Center(), (cad::Point3{1000, 2000, 0}));
}

// A cancelled point pick, or the host failing after the pick, still closes the run: the
// scratch set goes, the palette runs again and the window is unloaded.
struct FailureCase {
    const char* name;
    bool cancelPoint;
    const char* fault;  // member that fails after the pick, or nullptr
};

class AttributeFailures : public AttributeMarksTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AttributeFailures, EndThroughTheCleanUp) {
    const FailureCase& c = GetParam();
    const auto block = Block({{"RN", "A1"}, {"DIA", "D13"}});
    before_ = world.doc()->ModelSpace()->Count();
    world.script().select({block});
    // With no point scripted, the point pick gets no answer and counts as cancelled.
    if (!c.cancelPoint) world.script().point({0, 0, 0});
    // Makes the named host member fail with InvalidInput during the run.
    if (c.fault != nullptr) world.host->injectFault(c.fault, cad::ErrorKind::InvalidInput);
    Form().Cmd확인_Click();

    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_EQ(forms::Forms().Find<Frm속성해체>(), nullptr);
    // A cancel draws nothing and sets the palette message back to "메세지", while a host fault leaves
    // a different message. Neither ending shows a dialog.
    if (c.cancelPoint) {
        EXPECT_EQ(world.doc()->ModelSpace()->Count(), before_);
        EXPECT_EQ(world.palette->Message(), "메세지");
    } else {
        EXPECT_NE(world.palette->Message(), "메세지");
    }
    EXPECT_TRUE(world.dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, AttributeFailures,
                         ::testing::Values(FailureCase{"cancelledPoint", true, nullptr},
                                           FailureCase{"attributesUnreadable", false, "GetAttributes"},
                                           FailureCase{"circleRefused", false, "AddCircle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttributeMarksTest, DesignValues) {
    // The form starts with RN as the mark tag and DIA as the diameter tag.
    EXPECT_EQ(Form().Txt철근번호->text(), "RN");
    EXPECT_EQ(Form().Txt철근직경->text(), "DIA");
    EXPECT_EQ(Form().Cmd확인->text(), "블럭선택");
    EXPECT_EQ(Form().Cmd취소->text(), "취소");
}

}  // namespace
}  // namespace rebar
