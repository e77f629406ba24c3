/*
 * Tests for Frm철근평균값 and NumericCharsOf. Texts of the form "a~b" are added to model space,
 * selected through the scripted world, and processed by Cmd확인_Click. Run takes the model-space
 * count before the action and returns only the texts added after it. The cases cover the Cbo자리수
 * number pattern, the Txt말머리 and Txt말꼬리 prefix and suffix, the Txt글자위치 offset measured in text
 * heights across the baseline, the copied layer, colour and style, justification including MText
 * attachments, and the palette state after a run or a cancel.
 */
#include "rebar/Frm철근평균값.h"
#include "rebar/RangeAverage.h"

#include "platform/cad/Cad.h"
#include "support/PaletteWorld.h"

#include <QComboBox>
#include <QLineEdit>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace rebar {
namespace {

class RangeAverageTest : public testsupport::PaletteTest {
protected:
    Frm철근평균값& Form() { return forms::Forms().Get<Frm철근평균값>(); }

    // Defaults are a source at (100, 200, 0) with height 10. Every placement expectation below is
    // derived from these values.
    std::shared_ptr<cad::Text> Range(const QString& content, cad::Point3 at = {100, 200, 0}, double height = 10) {
        return world.doc()->ModelSpace()->AddText(content, at, height);
    }

    // Runs the action over the picked texts and returns the texts it added.
    std::vector<std::shared_ptr<cad::Text>> Run(const std::vector<cad::EntityPtr>& picked) {
        // The count is taken before selecting, so addedSince returns exactly the averages this
        // action created, in creation order.
        const int before = world.doc()->ModelSpace()->Count();
        world.script().select(picked);
        Form().Cmd확인_Click();
        return world.addedSince<cad::Text>(before);
    }
};

// Compares each coordinate separately within 1e-4, which absorbs rounding from rotations.
void ExpectNear(const cad::Point3& actual, const cad::Point3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

struct AverageCase {
    const char* name;
    QString range;
    QString pattern;  // empty: the window's own
    QString written;  // empty: nothing written
};

class AverageTexts : public RangeAverageTest, public ::testing::WithParamInterface<AverageCase> {};

TEST_P(AverageTexts, WritesPrefixAverageBySuffixAndPattern) {
    const AverageCase& c = GetParam();
    // An empty pattern keeps the window's default "#,###", as checked in DesignValues.
    if (!c.pattern.isEmpty()) Form().Cbo자리수->setEditText(c.pattern);
    const auto added = Run({Range(c.range)});
    if (c.written.isEmpty()) {
        EXPECT_TRUE(added.empty());
    } else {
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0]->TextString(), c.written);
    }
}

// Example traces. "1,200~1,500" averages 1200 and 1500 to 1,350. In "H13 150~200" the left side
// keeps the characters "13150", so the average of 13150 and 200 is 6,675. "100~200~300" splits at
// the first tilde into 100 and "200300", giving 100,200. "-5~5" averages to 0, which "#,###"
// prints as nothing.
INSTANTIATE_TEST_SUITE_P(Ranges, AverageTexts,
                         ::testing::Values(AverageCase{"commaGroups", "1,200~1,500", {}, "AVG.=1,350"},
                                           AverageCase{"labelAndEqualsDropped", "L=3000~3500", {}, "AVG.=3,250"},
                                           AverageCase{"decimalPattern", "2.5~3.7", "0.00", "AVG.=3.10"},
                                           AverageCase{"typedPatternUsedUnchanged", "10~11", "0.0 m", "AVG.=10.5 m"},
                                           AverageCase{"zeroUnderHashesIsEmpty", "-5~5", {}, "AVG.="},
                                           AverageCase{"emptySideReadsZero", "~500", {}, "AVG.=250"},
                                           AverageCase{"everyDigitLeftOfTildeCounts", "H13 150~200", {}, "AVG.=6,675"},
                                           AverageCase{"onlyTheFirstTildeSplits", "100~200~300", {}, "AVG.=100,200"},
                                           AverageCase{"noTildeNothingWritten", "1200", {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// NumericCharsOf keeps digits, minus signs and points in their original order and drops everything
// else, including commas and spaces.
TEST(NumericCharsOf, KeepsDigitsSignsAndPoints) {
    EXPECT_EQ(NumericCharsOf("L=1,200.5"), "1200.5");
    EXPECT_EQ(NumericCharsOf("H13 -150"), "13-150");
    EXPECT_EQ(NumericCharsOf("abc"), "");
}

TEST_F(RangeAverageTest, PrefixAndSuffixFrameTheAverage) {
    Form().Txt말머리->setText("(");
    Form().Txt말꼬리->setText(")");
    const auto added = Run({Range("100~300")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->TextString(), "(200)");
}

// An offset of -2.0 at height 10 moves the insertion point 20 down, from y 200 to 180. Layer,
// colour and style come from the source, and the alignments stay at 0 for a left-aligned source.
TEST_F(RangeAverageTest, DefaultOffsetPutsTheAverageTwoHeightsBelowWithTheSourceLook) {
    world.doc()->Layers()->Add("DIM");
    world.doc()->TextStyles()->Add("ROMANS");
    auto source = Range("1,200~1,500", {100, 200, 0}, 10);
    source->setLayer("DIM");
    source->setColor(3);
    source->setStyleName("ROMANS");
    const auto added = Run({source});
    ASSERT_EQ(added.size(), 1u);
    const auto& t = added[0];
    ExpectNear(t->InsertionPoint(), {100, 180, 0});
    EXPECT_DOUBLE_EQ(t->Height(), 10);
    EXPECT_EQ(t->Layer(), "DIM");
    EXPECT_EQ(t->Color(), 3);
    EXPECT_EQ(t->StyleName(), "ROMANS");
    EXPECT_EQ(t->HorizontalAlignment(), 0);
    EXPECT_EQ(t->VerticalAlignment(), 0);
}

struct PlacementCase {
    const char* name;
    double rotationDegrees;
    QString offset;
    cad::Point3 expected;  // from a source at (100, 200), height 10
};

class AveragePlacements : public RangeAverageTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(AveragePlacements, LiesOffsetHeightsAcrossTheBaseline) {
    const PlacementCase& c = GetParam();
    Form().Txt글자위치->setText(c.offset);
    auto source = Range("1~3");
    // Rotation is set in radians; the new text must carry the same rotation.
    source->setRotation(c.rotationDegrees * std::numbers::pi / 180);
    const auto added = Run({source});
    ASSERT_EQ(added.size(), 1u);
    ExpectNear(added[0]->InsertionPoint(), c.expected);
    EXPECT_NEAR(added[0]->Rotation(), source->Rotation(), 1e-12);
}

// The offset runs perpendicular to the baseline. At 90° the direction (cos, sin) is (0, 1), so -2
// × 10 along (-sin, cos) gives (+20, 0) and a point of (120, 200). At 0°, an offset of 1.5 gives y
// 200 + 15 = 215, and an empty box counts as 0.
INSTANTIATE_TEST_SUITE_P(Offsets, AveragePlacements,
                         ::testing::Values(PlacementCase{"below", 0, "-2.0", {100, 180, 0}},
                                           PlacementCase{"turnedQuarterGoesRight", 90, "-2.0", {120, 200, 0}},
                                           PlacementCase{"above", 0, "1.5", {100, 215, 0}},
                                           PlacementCase{"onTheBasePoint", 0, "0", {100, 200, 0}},
                                           PlacementCase{"emptyBoxReadsZero", 0, "", {100, 200, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A justified source keeps its justification, and its alignment point moves by the offset: from
// 500 down 20 to 480.
TEST_F(RangeAverageTest, JustifiedTextSourceGivesItsJustificationAtThePlacement) {
    auto source = Range("10~20");
    source->setHorizontalAlignment(cad::HorizontalRight);
    source->setVerticalAlignment(cad::VerticalMiddle);
    source->setTextAlignmentPoint({500, 500, 0});
    const auto added = Run({source});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->HorizontalAlignment(), cad::HorizontalRight);
    EXPECT_EQ(added[0]->VerticalAlignment(), cad::VerticalMiddle);
    ExpectNear(added[0]->TextAlignmentPoint(), {500, 480, 0});
}

TEST_F(RangeAverageTest, MultiLineSourceAttachmentBecomesTextJustification) {
    struct Row {
        int attachment;
        std::int16_t horizontal, vertical;
    };
    // Maps each MText attachment point to a horizontal and vertical alignment pair, for example 5
    // to (1, 2) and 7 to (0, 1). With height 5 the alignment point moves 2 × 5 below the origin,
    // to (0, -10).
    for (const Row& row : {Row{1, 0, 3}, Row{5, 1, 2}, Row{9, 2, 1}, Row{7, 0, 1}}) {
        SCOPED_TRACE(row.attachment);
        auto source = cad::entityAs<cad::MText>(
            world.doc()->ModelSpace()->AddEntity(cad::MText::create({0, 0, 0}, 0, "30~50", 5)));
        source->setAttachmentPoint(static_cast<std::int16_t>(row.attachment));
        const auto added = Run({source});
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0]->TextString(), "AVG.=40");
        EXPECT_EQ(added[0]->HorizontalAlignment(), row.horizontal);
        EXPECT_EQ(added[0]->VerticalAlignment(), row.vertical);
        ExpectNear(added[0]->TextAlignmentPoint(), {0, -10, 0});
    }
}

// An aligned source shifts both of its ends by the same -20, so the span from 0 to 300 keeps its
// length.
TEST_F(RangeAverageTest, AlignedSourceKeepsItsSpanEndingAtThePlacement) {
    auto source = Range("100~200", {0, 0, 0}, 10);
    source->setHorizontalAlignment(cad::HorizontalAligned);
    source->setTextAlignmentPoint({300, 0, 0});
    const auto added = Run({source});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->HorizontalAlignment(), cad::HorizontalAligned);
    ExpectNear(added[0]->TextAlignmentPoint(), {300, -20, 0});
    ExpectNear(added[0]->InsertionPoint(), {0, -20, 0});
}

// "D13" has no tilde and gets no average, while the other two keep their selection order. The form
// is hidden but still registered, and its inputs are kept. The temporary "TEMP" selection set no
// longer exists, so Item throws.
TEST_F(RangeAverageTest, OnlyRangeTextsGetAnAverageAndTheWindowKeepsItsInputs) {
    Form().Txt말머리->setText("평균=");
    auto a = Range("1~3", {0, 0, 0});
    auto plain = Range("D13", {0, 100, 0});
    auto b = Range("10~20", {0, 200, 0});
    const auto added = Run({a, plain, b});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->TextString(), "평균=2");
    EXPECT_EQ(added[1]->TextString(), "평균=15");
    EXPECT_FALSE(Form().isVisible());
    EXPECT_EQ(forms::Forms().Find<Frm철근평균값>(), &Form());
    EXPECT_EQ(Form().Txt말머리->text(), "평균=");
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(world.palette->ProgressVisible());
    EXPECT_THROW(world.doc()->SelectionSets()->Item("TEMP"), cad::Error);
}

// A source on a locked layer still gets its average on that layer, and processing continues to the
// next source.
TEST_F(RangeAverageTest, SourceOnLockedLayerStillGetsACompleteAverage) {
    world.doc()->Layers()->Add("LOCKED");
    auto locked = Range("1~3", {0, 0, 0});
    locked->setLayer("LOCKED");
    world.doc()->Layers()->Item("LOCKED")->setLock(true);
    auto next = Range("5~7", {0, 100, 0});
    const auto added = Run({locked, next});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->Layer(), "LOCKED");
    EXPECT_EQ(added[0]->TextString(), "AVG.=2");
    EXPECT_EQ(added[1]->TextString(), "AVG.=6");
    EXPECT_EQ(world.palette->Message(), "메세지");
}

// The script holds no picks, so the pick is cancelled. Nothing is written, no dialog appears, and
// the palette timer is back on.
TEST_F(RangeAverageTest, CancelledPickWritesNothingAndPutsThePaletteBack) {
    Range("1~3");
    const int before = world.doc()->ModelSpace()->Count();
    Form().Cmd확인_Click();  // the empty script answers Esc
    EXPECT_EQ(world.doc()->ModelSpace()->Count(), before);
    EXPECT_TRUE(world.palette->Timer1Enabled());
    EXPECT_FALSE(Form().isVisible());
    EXPECT_TRUE(world.dialogs.messages().empty());
}

// The pattern list has ten entries, and the last one has eight decimal places.
TEST_F(RangeAverageTest, DesignValues) {
    EXPECT_EQ(Form().Txt말머리->text(), "AVG.=");
    EXPECT_EQ(Form().Txt말꼬리->text(), "");
    EXPECT_EQ(Form().Cbo자리수->currentText(), "#,###");
    EXPECT_EQ(Form().Cbo자리수->count(), 10);
    EXPECT_EQ(Form().Cbo자리수->itemText(9), "0.00000000");
    EXPECT_EQ(Form().Txt글자위치->text(), "-2.0");
    EXPECT_EQ(Form().Cmd확인->text(), "글자선택");
    EXPECT_NE(Form().findChild<QWidget*>("Pic도움말"), nullptr);
}

// Cancel only hides the form. It stays in forms::Forms() with its typed suffix intact.
TEST_F(RangeAverageTest, CancelOnlyHides) {
    Form().Txt말꼬리->setText("mm");
    Form().show();
    Form().Cmd취소_Click();
    EXPECT_FALSE(Form().isVisible());
    ASSERT_NE(forms::Forms().Find<Frm철근평균값>(), nullptr);
    EXPECT_EQ(Form().Txt말꼬리->text(), "mm");
}

}  // namespace
}  // namespace rebar
