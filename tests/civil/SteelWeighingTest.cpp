#include "civil/SteelWeighing.h"

#include "SteelFixture.h"

#include <gmock/gmock.h>

namespace civil {
namespace {

using civiltest::R;
using civiltest::Schedule;

struct WeighCase {
    const char* name;
    QString sizeText;
    QString length;
    QString quantity;
    WeighResult result;
    QString weight;
};

class Weighing : public ::testing::TestWithParam<WeighCase> {
protected:
    civiltest::SectionTables tables;
};

TEST_P(Weighing, RowWeight) {
    const WeighCase& c = GetParam();
    ScheduleTable cells = Schedule({R({}, c.sizeText, c.length, c.quantity, {}, {}, QStringLiteral("old"))});
    EXPECT_EQ(WeighRow(cells, 1, tables.dir()), c.result);
    EXPECT_EQ(cells.TextMatrix(1, ColWeight), c.weight);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Weighing,
    ::testing::Values(WeighCase{"plate", "200x20", "1000", "2", WeighResult::Weighed, "63"},
                      WeighCase{"plateCapitalX", "200X20", "1000", "2", WeighResult::Weighed, "63"},
                      WeighCase{"plateFirstCrossSplits", "200x20x5", "1000", "2", WeighResult::Weighed, "63"},
                      WeighCase{"plateThicknessZero", "200x0", "1000", "2", WeighResult::Weighed, ""},
                      WeighCase{"plateNoCross", "200", "1000", "2", WeighResult::PlateSpecError, "old"},
                      WeighCase{"plateCrossLast", "200x", "1000", "2", WeighResult::PlateSpecError, "old"},
                      WeighCase{"sectionH", "H-300x300x10x15", "6000", "2", WeighResult::Weighed, "1,128"},
                      WeighCase{"sectionI", "I-300x150x6.5x9", "1000", "1", WeighResult::Weighed, "37"},
                      WeighCase{"lightH", "LH-100x50x3.2x4.5", "2000", "1", WeighResult::Weighed, "11"},
                      WeighCase{"cutT", "CT-150x75x6.5x10", "1000", "1", WeighResult::Weighed, "19"},
                      WeighCase{"channel", "[-150x75x6.5x10", "1000", "1", WeighResult::Weighed, "19"},
                      WeighCase{"cSection", "C-150x75x6.5x10", "1000", "1", WeighResult::Weighed, "19"},
                      WeighCase{"angle", "L-100x100x10", "1000", "1", WeighResult::Weighed, "15"},
                      WeighCase{"sectionNotListed", "H-999x999x9x9", "1000", "1", WeighResult::SpecNotFound, ""},
                      WeighCase{"sectionUnderHalfKilogram", "L-1x1x1", "10", "1", WeighResult::SpecNotFound, ""},
                      WeighCase{"sectionShort", "H-300x300x10x15", "5", "2", WeighResult::LengthTooSmall, "1"},
                      WeighCase{"bolt", "BOLT M22", "80", "4", WeighResult::Kept, "old"},
                      WeighCase{"stud", "STUD Φ19", "100", "4", WeighResult::Kept, "old"},
                      WeighCase{"quantityZero", "200x20", "1000", "0", WeighResult::Emptied, ""},
                      WeighCase{"lengthEmpty", "200x20", "", "2", WeighResult::Emptied, ""},
                      WeighCase{"lengthNegative", "200x20", "-1000", "2", WeighResult::Emptied, ""},
                      WeighCase{"specEmpty", "", "1000", "2", WeighResult::Emptied, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Weighing, MissingTableFolderReportsTheSpec) {
    ScheduleTable cells = Schedule({R({}, "H-300x300x10x15", "6000", "2")});
    EXPECT_EQ(WeighRow(cells, 1, QStringLiteral("/nonexistent/folder")), WeighResult::SpecNotFound);
    EXPECT_EQ(cells.TextMatrix(1, ColWeight), QString());
}

// A table line whose weight is no usable number is passed over and named; a later line of
// the same key still gives the weight.
TEST(Weighing, TableLinesWithUnusableWeightsAreNotTaken) {
    civiltest::SectionTables tables;
    const QString table = tables.path(BeamTable);
    host::WriteCp949Lines(table,
                          {civiltest::TableLine("100X100X6X8", "NaN"), civiltest::TableLine("100X100X6X8", "1e308"),
                           civiltest::TableLine("100X100X6X8", "-17.2"), civiltest::TableLine("100X100X6X8", "0"),
                           civiltest::TableLine("100X100X6X8", "inf"), civiltest::TableLine("200X200X8X12", "1e308"),
                           civiltest::TableLine("100X100X6X8", "17.2")});
    const SectionLookup found = LookUpSection(table, "100X100X6X8");
    ASSERT_TRUE(found.unitWeight);
    EXPECT_DOUBLE_EQ(*found.unitWeight, 17.2);
    EXPECT_EQ(found.refusedLines, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(LookUpSection(table, "200X200X8X12").unitWeight);

    ScheduleTable cells = Schedule({R({}, "H-200x200x8x12", "1000", "1")});
    std::vector<RefusedTableLine> refused;
    EXPECT_EQ(WeighRow(cells, 1, tables.dir(), &refused), WeighResult::SpecNotFound);
    EXPECT_EQ(cells.TextMatrix(1, ColWeight), QString());
    EXPECT_EQ(refused, (std::vector<RefusedTableLine>{{table, 6}}));
    EXPECT_TRUE(RefusedLineNote(table, 6).contains(QDir::toNativeSeparators(table)));
}

TEST(Weighing, MessagesAndWhereTheUserGoesBack) {
    const auto length = WeighMessage(WeighResult::LengthTooSmall, "H-1");
    ASSERT_TRUE(length);
    EXPECT_EQ(length->text, QStringLiteral("  길이가 너무 작습니다   \r\n\r\n  mm 단위로 입력해 주십시오.  "));
    EXPECT_EQ(length->title, QStringLiteral("길이 입력 에러"));
    EXPECT_EQ(length->icon, ui::Icon::None);
    EXPECT_EQ(WeighMessage(WeighResult::SpecNotFound, "H-9")->text, QStringLiteral("  규격 입력에러  \r\n\r\nH-9"));
    EXPECT_EQ(WeighMessage(WeighResult::SpecNotFound, "H-9")->title, QStringLiteral("규격 입력 에러"));
    EXPECT_EQ(WeighMessage(WeighResult::PlateSpecError, "200")->text, QStringLiteral("PLATE 입력에러\r\n\r\n200"));
    EXPECT_EQ(WeighMessage(WeighResult::PlateSpecError, "200")->title, QStringLiteral("입력에러"));
    EXPECT_FALSE(WeighMessage(WeighResult::Weighed, "x"));
    EXPECT_TRUE(SendsBackToSpec(WeighResult::SpecNotFound));
    EXPECT_TRUE(SendsBackToSpec(WeighResult::PlateSpecError));
    EXPECT_FALSE(SendsBackToSpec(WeighResult::LengthTooSmall));
}

TEST(Weighing, SectionMaterialFollowsTheRowAbove) {
    civiltest::SectionTables tables;
    const QString h = QStringLiteral("H-300x300x10x15");
    ScheduleTable cells =
        Schedule({R({}, h, "6000", "1", "SM490"), R({}, "200x20", "100", "1"), R({}, h, "6000", "1", "SM490"),
                  R({}, "BOLT M22", "80", "1"), R({}, h, "6000", "1"), R({}, h, "6000", "1"),
                  R({}, "STUD Φ19", "100", "1"), R({}, h, "6000", "1"), R(), R({}, h, "6000", "1")});
    for (int r = 1; r <= cells.DataRows(); ++r) WeighRow(cells, r, tables.dir());
    const QString ditto = DittoMark;
    EXPECT_EQ(cells.TextMatrix(1, ColMaterial), "SS400");
    EXPECT_EQ(cells.TextMatrix(3, ColMaterial), "SS400");   // under a plate
    EXPECT_EQ(cells.TextMatrix(5, ColMaterial), "SS400");   // under a bolt
    EXPECT_EQ(cells.TextMatrix(6, ColMaterial), ditto);     // under a section
    EXPECT_EQ(cells.TextMatrix(8, ColMaterial), ditto);     // under a stud
    EXPECT_EQ(cells.TextMatrix(10, ColMaterial), "SS400");  // under an empty sizeText
}

struct CommitCase {
    const char* name;
    int column;
    QString typed;
    QString stored;
};

class Commit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(Commit, EditorTextIntoTheCell) {
    const CommitCase& c = GetParam();
    ScheduleTable cells = Schedule({R()});
    CommitEdit(cells, 1, c.column, c.column, c.typed);
    EXPECT_EQ(cells.TextMatrix(1, c.column), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cells, Commit,
                         ::testing::Values(CommitCase{"materialSm", ColMaterial, "490b", "SM490B"},
                                           CommitCase{"materialFive", ColMaterial, "520c ", "SM520C"},
                                           CommitCase{"materialUpper", ColMaterial, " ss400", "SS400"},
                                           CommitCase{"materialLeadingBlank", ColMaterial, " 490b", "490B"},
                                           CommitCase{"specKeepsCase", ColSize, " h-300x300 ", "h-300x300"},
                                           CommitCase{"remarkTrimmed", ColRemark, "  abc  ", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Commit, SpecInTheLastRowAppendsABlankRow) {
    ScheduleTable cells;
    CommitEdit(cells, 1, ColSize, ColSize, "200x20");
    EXPECT_EQ(cells.Rows(), 3);
    EXPECT_EQ(cells.TextMatrix(2, ColSize), QString());
    CommitEdit(cells, 1, ColLength, ColLength, "100");
    EXPECT_EQ(cells.Rows(), 3);
}

struct CheckCase {
    const char* name;
    QString sizeText;
    bool reported;
};

class SpecCheckCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SpecCheckCases, CountsTheCrosses) {
    const CheckCase& c = GetParam();
    const auto box = SpecCheck(c.sizeText);
    EXPECT_EQ(box.has_value(), c.reported);
    if (box) {
        EXPECT_EQ(box->text, QStringLiteral("규격 입력 확인    \r\n\r\n") + c.sizeText + u' ');
        EXPECT_EQ(box->title, QStringLiteral("입력오류"));
        EXPECT_EQ(box->icon, ui::Icon::Information);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Specs, SpecCheckCases,
    ::testing::Values(CheckCase{"angleTwo", "L-100x100x10", false}, CheckCase{"angleOne", "L-100x100", true},
                      CheckCase{"plateTwo", "200x20x5", true}, CheckCase{"plateOne", "200X20", false},
                      CheckCase{"boltNeverChecked", "BOLT M22x80", false},
                      CheckCase{"studWithCross", "STUD Φ19x100", true}, CheckCase{"studPlain", "STUD Φ19", false},
                      CheckCase{"hThree", "H-300x300x10x15", false}, CheckCase{"lightHTwo", "LH-100x50x3", true},
                      CheckCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace civil
