#include "CadFixture.h"

#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/Wildcard.h"

#include <map>

using namespace cad;

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesWholeNamesWithoutRegardToCase) {
    const auto& c = GetParam();
    EXPECT_EQ(memory::Wildcard(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.name)), c.matches)
        << c.pattern << " vs " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Patterns, WildcardTest,
                         ::testing::Values(WildcardCase{"*", "anything", true}, WildcardCase{"*", "", true},
                                           WildcardCase{"A?C", "abc", true}, WildcardCase{"A?C", "ac", false},
                                           WildcardCase{"D##", "D13", true}, WildcardCase{"D##", "D1", false},
                                           WildcardCase{"@@", "Ab", true}, WildcardCase{"@@", "A1", false},
                                           WildcardCase{"A.B", "A-B", true}, WildcardCase{"A.B", "AxB", false},
                                           WildcardCase{"~LINE", "LINE", false}, WildcardCase{"~LINE", "ARC", true},
                                           WildcardCase{"[ab]X", "bx", true}, WildcardCase{"[a-c]X", "dX", false},
                                           WildcardCase{"[~a-c]X", "dX", true}, WildcardCase{"LINE,ARC", "arc", true},
                                           WildcardCase{"LINE,ARC", "circle", false}, WildcardCase{"`*", "*", true},
                                           WildcardCase{"`*", "a", false}, WildcardCase{"PM_CHECK", "pm_check", true},
                                           WildcardCase{"철근*", "철근표_TEMP", true},
                                           WildcardCase{"TEXT", "TEXT2", false}, WildcardCase{"TEXT", "MTEXT", false},
                                           WildcardCase{"a+b", "a+b", true}, WildcardCase{"(x)|y", "(x)|y", true},
                                           WildcardCase{"[D", "[d", true}, WildcardCase{"LINE", "", false},
                                           WildcardCase{"", "", true}, WildcardCase{"", "LINE", false},
                                           WildcardCase{"LINE,C*", "circle", true},
                                           WildcardCase{"~LINE,ARC", "Arc", false}, WildcardCase{"철근", "철근", true},
                                           WildcardCase{"\xF0\x9D\x90\x80", "\xF0\x9D\x90\x80", true},
                                           // Letters beyond ASCII fold too, into ASCII ones at times
                                           // (the Kelvin sign is a k).
                                           WildcardCase{"\xC3\x84" "B", "\xC3\xA4" "b", true},
                                           WildcardCase{"K", "\xE2\x84\xAA", true}));

// A drawing with one entity of each kind the filters tell apart, named for the test table.
class FilterFixture : public CadFixture {
protected:
    FilterFixture() {
        doc->Layers()->Add("REBAR");
        doc->Layers()->Add("DIM");
        doc->TextStyles()->Add("Korean");
        auto t1 = ms->AddText("A", {0, 0, 0}, 2.5);
        auto t2 = ms->AddText("B", {10, 0, 0}, 2.5);
        t2->setLayer("rebar");
        t2->setStyleName("KOREAN");
        t2->setColor(1);
        auto m1 = ms->AddMText({20, 0, 0}, 0, "C");
        m1->setLayer("DIM");
        auto c1 = ms->AddCircle({0, 10, 0}, 2.5);
        c1->setColor(2);
        auto c2 = ms->AddCircle({10, 10, 0}, 1.0 / 3.0);
        auto a1 = ms->AddArc({20, 10, 0}, 2.5, 0, 1);
        auto l1 = ms->AddLine({0, 20, 0}, {5, 20, 0});
        l1->setLayer("REBAR");
        l1->setColor(7);
        auto lw = ms->AddLightWeightPolyline({0, 30, 5, 30});
        auto p1 = ms->AddPoint({0, 40, 0});
        doc->Blocks()->Add({0, 0, 0}, "pm_check")->AddSolid({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
        doc->Blocks()->Add({0, 0, 0}, "Bar-D13")->AddLine({0, 0, 0}, {1, 0, 0});
        auto ins = ms->InsertBlock({0, 50, 0}, "PM_CHECK", 1, 1, 1, 0);
        auto ins2 = ms->InsertBlock({10, 50, 0}, "bar-d13", 1, 1, 1, 0);
        auto d1 = ms->AddEntity(Dimension::create(Dimension::Kind::Rotated, {0, 60, 0}, {10, 60, 0}, {5, 62, 0}));
        auto h1 = ms->AddEntity(Hatch::create("ANSI31", {{0, 70, 0}, {5, 70, 0}, {5, 75, 0}}));
        auto so = ms->AddEntity(Solid::create({0, 80, 0}, {1, 80, 0}, {0, 81, 0}, {1, 81, 0}));
        const std::map<QString, EntityPtr> named{{"t1", t1},     {"t2", t2}, {"m1", m1}, {"c1", c1}, {"c2", c2},
                                                 {"a1", a1},     {"l1", l1}, {"lw", lw}, {"p1", p1}, {"ins", ins},
                                                 {"ins2", ins2}, {"d1", d1}, {"h1", h1}, {"so", so}};
        for (const auto& [label, e] : named) labels[e->Handle()] = label;
    }

    // Labels of what Select(all), or another mode over the whole drawing, with the filter
    // finds, in drawing order.
    QStringList select(const FilterCodes& codes, const FilterValues& values, int mode = SelectAll) {
        auto set = doc->SelectionSets()->Add("F");
        set->Select(mode, {-100, -100, 0}, {200, 200, 0}, codes, values);
        QStringList out;
        for (int i = 0; i < set->Count(); ++i) out << labels[set->Item(i)->Handle()];
        set->Delete();
        return out;
    }

    std::map<QString, QString> labels;
};

struct FilterCase {
    const char* name;
    FilterCodes codes;
    FilterValues values;
    QStringList expected;
};

class FilterTable : public FilterFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTable, SelectsWhatTheFilterDescribes) {
    const auto& c = GetParam();
    EXPECT_EQ(select(c.codes, c.values), c.expected) << c.name;
}

// Area selections filter what the index finds, a filter of kinds alone by the kinds the drawing
// keeps beside its order: the same entities as a look at each.
TEST_P(FilterTable, AreaSelectionsFilterAsSelectAllDoes) {
    const auto& c = GetParam();
    EXPECT_EQ(select(c.codes, c.values, SelectWindow), c.expected) << c.name;
    EXPECT_EQ(select(c.codes, c.values, SelectCrossing), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FilterTable,
    ::testing::Values(
        FilterCase{"texts", {-4, 0, 0, -4}, {"<OR", "TEXT", "MTEXT", "OR>"}, {"t1", "t2", "m1"}},
        FilterCase{"type case", {0}, {"Circle"}, {"c1", "c2"}}, FilterCase{"lwpolyline", {0}, {"LWPolyLine"}, {"lw"}},
        FilterCase{"every dimension", {0}, {"Dimension"}, {"d1"}},
        FilterCase{"unknown type", {0}, {"Not_Dimension"}, {}},
        FilterCase{"type wildcard", {0}, {"*TEXT"}, {"t1", "t2", "m1"}},
        FilterCase{"type alternatives", {0}, {"LINE,ARC"}, {"a1", "l1"}},
        FilterCase{"negated type",
                   {0},
                   {"~LINE"},
                   {"t1", "t2", "m1", "c1", "c2", "a1", "lw", "p1", "ins", "ins2", "d1", "h1", "so"}},
        FilterCase{"block name any case", {0, 2}, {"INSERT", "pm_check"}, {"ins"}},
        FilterCase{"any block", {0, 2}, {"INSERT", "*"}, {"ins", "ins2"}},
        FilterCase{"block digits", {2}, {"Bar-D##"}, {"ins2"}}, FilterCase{"empty block name", {2}, {""}, {}},
        FilterCase{"style", {7}, {"korean"}, {"t2"}},
        FilterCase{"style filter",
                   {-4, -4, 0, 0, -4, 7, -4},
                   {"<AND", "<OR", "TEXT", "MTEXT", "OR>", "Standard", "AND>"},
                   {"t1", "m1"}},
        FilterCase{"layer", {8}, {"rebar"}, {"t2", "l1"}}, FilterCase{"layer wildcard", {8}, {"[D]I*"}, {"m1"}},
        FilterCase{"colour int", {62}, {1}, {"t2"}}, FilterCase{"colour int16", {62}, {std::int16_t(2)}, {"c1"}},
        FilterCase{"colour text", {62}, {"7"}, {"l1"}}, FilterCase{"colour real", {62}, {7.0}, {"l1"}},
        FilterCase{"radius double", {0, 40}, {"CIRCLE", 2.5}, {"c1"}},
        FilterCase{"radius on arcs too", {40}, {2.5}, {"c1", "a1"}},
        FilterCase{"radius single", {40}, {static_cast<float>(1.0 / 3.0)}, {"c2"}},
        FilterCase{"radius single as double", {40}, {static_cast<double>(static_cast<float>(1.0 / 3.0))}, {}},
        FilterCase{"bar lines", {-4, 0, -4, 62, 8, -4, -4}, {"<AND", "LINE", "<OR", 1, "REBAR", "OR>", "AND>"}, {"l1"}},
        FilterCase{"one-member or", {-4, 0, -4}, {"<OR", "POINT", "OR>"}, {"p1"}},
        FilterCase{"pairs outside brackets are anded", {0, 8}, {"TEXT", "REBAR"}, {"t2"}},
        FilterCase{"nested or in and",
                   {-4, -4, 0, 0, -4, 8, -4},
                   {"<AND", "<OR", "TEXT", "LINE", "OR>", "rebar", "AND>"},
                   {"t2", "l1"}},
        FilterCase{"not",
                   {-4, 0, -4},
                   {"<NOT", "*TEXT*", "NOT>"},
                   {"c1", "c2", "a1", "l1", "lw", "p1", "ins", "ins2", "d1", "h1", "so"}},
        FilterCase{"no filter",
                   {},
                   {},
                   {"t1", "t2", "m1", "c1", "c2", "a1", "l1", "lw", "p1", "ins", "ins2", "d1", "h1", "so"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct BadFilter {
    const char* name;
    FilterCodes codes;
    FilterValues values;
};

class BadFilterTable : public FilterFixture, public ::testing::WithParamInterface<BadFilter> {};

TEST_P(BadFilterTable, FailsInvalidFilterAndSelectsNothing) {
    const auto& c = GetParam();
    auto set = doc->SelectionSets()->Add("F");
    EXPECT_CAD_ERROR(set->Select(SelectAll, {}, {}, c.codes, c.values), ErrorKind::InvalidFilter);
    EXPECT_EQ(set->Count(), 0);
    // On-screen selection refuses the filter before it asks the user anything.
    EXPECT_CAD_ERROR(set->SelectOnScreen(c.codes, c.values), ErrorKind::InvalidFilter);
    EXPECT_TRUE(user().requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Errors, BadFilterTable,
                         ::testing::Values(BadFilter{"unequal arrays", {0, 8}, {"TEXT"}},
                                           BadFilter{"unclosed or", {-4, 0}, {"<OR", "TEXT"}},
                                           BadFilter{"close without open", {0, -4}, {"TEXT", "OR>"}},
                                           BadFilter{"mismatched brackets", {-4, 0, -4}, {"<OR", "TEXT", "AND>"}},
                                           BadFilter{"colour not a number", {62}, {"red"}},
                                           BadFilter{"type not a text", {0}, {5}},
                                           BadFilter{"unknown operator", {-4, 0, -4}, {"<MAYBE", "TEXT", "MAYBE>"}}),
                         [](const ::testing::TestParamInfo<BadFilter>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// More kinds than the drawing names by a byte: the kinds past those are asked of the entities.
TEST_F(CadFixture, AreaSelectionsFilterEveryKindOfAManyKindedDrawing) {
    QStringList sevens, texts;
    for (int i = 0; i < 300; ++i) {
        auto e = ms->AddEntity(GenericEntity::create(QStringLiteral("KIND%1").arg(i), QStringLiteral("AcDbEntity"),
                                                     {{i * 1.0, 0, 0}, {i + 0.5, 1, 0}}));
        if (i % 10 == 7) sevens << e->Handle();
        texts << ms->AddText("T", {i * 1.0, 0.2, 0}, 0.5)->Handle();
    }
    auto select = [&](const FilterCodes& codes, const FilterValues& values) {
        auto set = doc->SelectionSets()->Add("F");
        set->Select(SelectCrossing, {-1, -1, 0}, {301, 2, 0}, codes, values);
        const QStringList out = handles(set);
        set->Delete();
        return out;
    };
    EXPECT_EQ(select({0}, {"kind*7"}), sevens);
    EXPECT_EQ(select({-4, 0, -4}, {"<NOT", "KIND*", "NOT>"}), texts);
}

TEST_F(FilterFixture, ByLayerColourIsNotResolvedThroughTheLayer) {
    // t1 is ByLayer on layer "0", whose colour is 7.
    EXPECT_EQ(select({0, 62}, {"TEXT", 7}), QStringList{});
    EXPECT_EQ(select({0, 62}, {"TEXT", 256}), QStringList{"t1"});
}

}  // namespace
