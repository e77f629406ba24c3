#include "CadFixture.h"

#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/entities/TextMeasure.h"
#include "platform/cad/memory/ChangeSummary.h"

#include <QFontMetricsF>

#include <cmath>
#include <optional>

using namespace cad;

namespace {

class TextGeometryTest : public CadFixture {
protected:
    static void expectPoint(const Point3& got, const Point3& want) {
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
        EXPECT_NEAR(got.z, want.z, 1e-9);
    }
    static void box(const EntityPtr& e, Point3& lo, Point3& hi) { e->GetBoundingBox(lo, hi); }
};

TEST_F(TextGeometryTest, LeftTextExtentsFollowTheFontsWidths) {
    auto t = ms->AddText("철근D13", {10, 20, 3}, 2.5);
    const double advance = textAdvance(u"철근D13");
    Point3 lo, hi;
    box(t, lo, hi);
    expectPoint(lo, {10, 20, 3});
    expectPoint(hi, {10 + advance * 2.5, 22.5, 3});
    t->setScaleFactor(0.8);
    box(t, lo, hi);
    EXPECT_NEAR(hi.x, 10 + advance * 2.5 * 0.8, 1e-9);
    // Each character as wide as the font sets it: narrow letters take less room than wide ones.
    EXPECT_LT(textAdvance(u"iiii") * 2, textAdvance(u"WWWW"));
    EXPECT_NEAR(textAdvance(u"iiWW"), textAdvance(u"ii") + textAdvance(u"WW"), 1e-6);
    EXPECT_EQ(t->TextAlignmentPoint(), Point3());
    EXPECT_CAD_ERROR(t->setTextAlignmentPoint({0, 0, 0}), ErrorKind::InvalidInput);
}

struct Justification {
    std::int16_t horizontal, vertical;
    double ax, ay;  // anchor offset for a text 1 high, ax in its widths
};

class JustificationTable : public TextGeometryTest, public ::testing::WithParamInterface<Justification> {};

TEST_P(JustificationTable, AlignmentPointPlacesTheTextAndInsertionPointIsDerived) {
    const auto& j = GetParam();
    auto t = ms->AddText("ABCD", {0, 0, 0}, 1);
    t->setHorizontalAlignment(j.horizontal);
    t->setVerticalAlignment(j.vertical);
    t->setTextAlignmentPoint({100, 50, 0});
    const double ax = j.ax * textAdvance(u"ABCD");
    expectPoint(t->InsertionPoint(), {100 - ax, 50 - j.ay, 0});
    // A write of the insertion point of justified text is accepted and changes nothing.
    t->setInsertionPoint({-7, -7, 0});
    expectPoint(t->InsertionPoint(), {100 - ax, 50 - j.ay, 0});
    // Text changes keep the anchor where it is.
    t->setTextString("ABCDEFGH");
    expectPoint(t->TextAlignmentPoint(), {100, 50, 0});
    Point3 lo, hi;
    t->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, textAdvance(u"ABCDEFGH"), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Anchors, JustificationTable,
                         ::testing::Values(Justification{1, 0, 0.5, 0}, Justification{2, 0, 1, 0},
                                           Justification{0, 2, 0, 0.5}, Justification{1, 2, 0.5, 0.5},
                                           Justification{2, 2, 1, 0.5}, Justification{0, 3, 0, 1},
                                           Justification{1, 1, 0.5, 0}, Justification{4, 0, 0.5, 0.5}));

TEST_F(TextGeometryTest, MiddleCentreTextIsCentredOnItsPointWhenRotated) {
    auto t = ms->AddText("AB", {0, 0, 0}, 2);
    const double w = 2 * textAdvance(u"AB");
    t->setHorizontalAlignment(HorizontalCenter);
    t->setVerticalAlignment(VerticalMiddle);
    t->setTextAlignmentPoint({10, 10, 0});
    t->setRotation(std::numbers::pi / 2);
    Point3 lo, hi;
    t->GetBoundingBox(lo, hi);
    expectPoint(lo, {9, 10 - w / 2, 0});
    expectPoint(hi, {11, 10 + w / 2, 0});
}

TEST_F(TextGeometryTest, SwitchingAwayFromLeftKeepsTheTextWhereItStands) {
    auto t = ms->AddText("ABCD", {5, 5, 0}, 1);
    t->setHorizontalAlignment(HorizontalRight);
    expectPoint(t->InsertionPoint(), {5, 5, 0});
    expectPoint(t->TextAlignmentPoint(), {5 + textAdvance(u"ABCD"), 5, 0});
    t->setHorizontalAlignment(HorizontalLeft);
    expectPoint(t->InsertionPoint(), {5, 5, 0});
    EXPECT_EQ(t->TextAlignmentPoint(), Point3());
}

TEST_F(TextGeometryTest, RefusedTextValues) {
    auto t = ms->AddText("A", {0, 0, 0}, 1);
    EXPECT_CAD_ERROR(t->setHeight(0), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setHeight(-2), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setStyleName(""), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setStyleName("NoSuchStyle"), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setLayer("NoSuchLayer"), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setHorizontalAlignment(6), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(t->setVerticalAlignment(4), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(ms->AddText("A", {0, 0, 0}, 0.0), ErrorKind::InvalidInput);
    EXPECT_CAD_ERROR(ms->AddText("A", {0, 0, 0}, QStringLiteral("abc")), ErrorKind::InvalidInput);
    EXPECT_EQ(t->Height(), 1);
    doc->TextStyles()->Add("Hangul");
    t->setStyleName("HANGUL");
    EXPECT_EQ(t->StyleName(), "Hangul");
    EXPECT_EQ(ms->AddText("", {0, 0, 0}, QStringLiteral(" 2.5 "))->Height(), 2.5);
}

TEST_F(TextGeometryTest, NewTextsTakeTheCurrentStyleAndLayer) {
    doc->TextStyles()->Add("Hangul");
    doc->Layers()->Add("TXT");
    doc->SetVariable("TEXTSTYLE", QString("hangul"));
    doc->SetVariable("CLAYER", QString("txt"));
    auto t = ms->AddText("A", {0, 0, 0}, 1);
    EXPECT_EQ(t->StyleName(), "Hangul");
    EXPECT_EQ(t->Layer(), "TXT");
    EXPECT_EQ(t->Color(), ColorByLayer);
    EXPECT_CAD_ERROR(doc->SetVariable("TEXTSTYLE", QString("none")), ErrorKind::InvalidInput);
}

struct Attachment {
    std::int16_t point;
    double left, bottom;  // box corner relative to the insertion point, in the box's width and height
};

class AttachmentTable : public TextGeometryTest, public ::testing::WithParamInterface<Attachment> {};

TEST_P(AttachmentTable, MTextBoxHangsFromItsAttachmentPoint) {
    // Two lines ("\P"), format codes removed: box width = the longer line "ABCD" at height 2,
    // height 2 + 5/3 x 2.
    auto m = ms->AddMText({100, 100, 0}, 0, "{\\H2;AB}\\PA\\A1;BCD");
    m->setAttachmentPoint(GetParam().point);
    m->setHeight(2);
    const double w = 2 * textAdvance(u"ABCD"), h = 2 + 5.0 / 3.0 * 2;
    Point3 lo, hi;
    m->GetBoundingBox(lo, hi);
    EXPECT_NEAR(lo.x, 100 + GetParam().left * w, 1e-9);
    EXPECT_NEAR(lo.y, 100 + GetParam().bottom * h, 1e-9);
    EXPECT_NEAR(hi.x - lo.x, w, 1e-9);
    EXPECT_NEAR(hi.y - lo.y, h, 1e-9);
    EXPECT_EQ(m->InsertionPoint(), Point3(100, 100, 0));
}

INSTANTIATE_TEST_SUITE_P(Points, AttachmentTable,
                         ::testing::Values(Attachment{1, 0, -1}, Attachment{2, -0.5, -1}, Attachment{3, -1, -1},
                                           Attachment{4, 0, -0.5}, Attachment{5, -0.5, -0.5}, Attachment{6, -1, -0.5},
                                           Attachment{7, 0, 0}, Attachment{8, -0.5, 0}, Attachment{9, -1, 0}));

// A multi-line text's characters take its style's width factor, and its "\\W" codes on top.
TEST_F(TextGeometryTest, MTextCharactersTakeTheirStylesWidthFactor) {
    doc->TextStyles()->Add("Narrow")->setWidth(0.5);
    auto m = ms->AddMText({0, 0, 0}, 0, "ABCD{\\W2;EF}");
    m->setHeight(2);
    Point3 lo, hi;
    m->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, (textAdvance(u"ABCD") + 2 * textAdvance(u"EF")) * 2, 1e-9);
    m->setStyleName("Narrow");
    m->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, (textAdvance(u"ABCD") + 2 * textAdvance(u"EF")) * 2 * 0.5, 1e-9);
}

TEST_F(TextGeometryTest, MTextWidthWinsAndItLacksSingleLineAlignment) {
    auto m = ms->AddMText({0, 0, 0}, 30, "short");
    Point3 lo, hi;
    m->GetBoundingBox(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 30, 1e-9);
    EXPECT_CAD_ERROR(m->Property("HorizontalAlignment"), ErrorKind::NotSupported);
    EXPECT_CAD_ERROR(m->Property("TextAlignmentPoint"), ErrorKind::NotSupported);
    EXPECT_EQ(m->Property("AttachmentPoint").type(), Variant::Type::Int16);
    EXPECT_CAD_ERROR(m->setAttachmentPoint(0), ErrorKind::InvalidInput);
}

// The box the spatial index keeps is worked out apart from the corners for unturned texts in
// the world's plane: it must be their box for every alignment, size and plane.
TEST_F(TextGeometryTest, BoxIsTheBoxOfTheCornersForEveryPlacement) {
    struct Plane {
        double rotation;
        Point3 normal;
    };
    const Plane planes[] = {{0, {0, 0, 1}}, {0, {0, 0, 3}}, {0, {0, 0, -1}}, {0, {0.6, 0, 0.8}}, {0.3, {0, 0, 1}}};
    for (const Plane& plane : planes)
        for (std::int16_t horizontal = 0; horizontal <= 5; ++horizontal)
            for (std::int16_t vertical = 0; vertical <= 3; ++vertical)
                for (const double factor : {1.0, 0.7, 2.0}) {
                    auto t = ms->AddText("ABCD", {3, -2, 1}, 1.5);
                    t->setHorizontalAlignment(horizontal);
                    t->setVerticalAlignment(vertical);
                    if (horizontal != 0 || vertical != 0) t->setTextAlignmentPoint({40, 25, 1});
                    t->setScaleFactor(factor);
                    t->setRotation(plane.rotation);
                    t->setExtrusion(plane.normal);
                    geometry::Box corners;
                    for (const Point3& p : t->boxCorners()) corners.add(p.x, p.y);
                    const geometry::Box box = t->box();
                    SCOPED_TRACE(testing::Message() << "h " << horizontal << " v " << vertical << " factor " << factor
                                                    << " rotation " << plane.rotation << " normal x "
                                                    << plane.normal.x << " z " << plane.normal.z);
                    ASSERT_TRUE(box.valid);
                    EXPECT_NEAR(box.minX, corners.minX, 1e-9);
                    EXPECT_NEAR(box.minY, corners.minY, 1e-9);
                    EXPECT_NEAR(box.maxX, corners.maxX, 1e-9);
                    EXPECT_NEAR(box.maxY, corners.maxY, 1e-9);
                }
}

// A text is measured once for what it shows and keeps the measure while only its height or
// place changes: every way its characters change (a write, undo and redo of the write, a copy,
// control codes) gives the box a text made with those characters has.
TEST_F(TextGeometryTest, TheWidthFollowsEveryChangeOfTheCharacters) {
    auto t = ms->AddText("1", {0, 0, 0}, 2.0);
    auto widthOf = [](const EntityPtr& e) {
        Point3 lo, hi;
        e->GetBoundingBox(lo, hi);
        return hi.x - lo.x;
    };
    auto endRun = [&] { doc->changeSummary().report(); };
    endRun();
    const double one = textAdvance(u"1") * 2.0;
    EXPECT_NEAR(widthOf(t), one, 1e-9);

    t->setTextString("1,000,000");
    const double wide = textAdvance(u"1,000,000") * 2.0;
    EXPECT_NEAR(widthOf(t), wide, 1e-9);
    t->setHeight(5.0);
    EXPECT_NEAR(widthOf(t), wide / 2.0 * 5.0, 1e-9);
    endRun();

    host->typeKeys(QStringLiteral("U\r"));
    EXPECT_EQ(t->TextString(), QStringLiteral("1"));
    EXPECT_NEAR(widthOf(t), one, 1e-9);
    host->typeKeys(QStringLiteral("REDO\r"));
    EXPECT_NEAR(widthOf(t), wide / 2.0 * 5.0, 1e-9);
    // The index finds the text by the box it has now.
    const auto set = doc->SelectionSets()->Add(QStringLiteral("PROBE"));
    set->Select(SelectWindow, {-1, -1, 0}, {wide / 2.0 * 5.0 + 0.1, 6, 0});
    EXPECT_EQ(set->Count(), 1);

    const EntityPtr copy = t->Copy();
    EXPECT_NEAR(widthOf(copy), wide / 2.0 * 5.0, 1e-9);
    t->setTextString("%%c13");
    EXPECT_NEAR(widthOf(t), textAdvance(u"\u00D813") * 5.0, 1e-9);
    EXPECT_NEAR(widthOf(copy), wide / 2.0 * 5.0, 1e-9);
}

}  // namespace

namespace {

// What a multi-line text shows of its format codes, as a CAD program shows them.
TEST(MTextDisplayTest, FormatCodesShowAsACadProgramShowsThem) {
    const struct {
        const char* stored;
        QString shown;
    } cases[] = {
        {"A\\~B", QStringLiteral("A\u00A0B")},             // a space the line does not break at
        {"5~10", QStringLiteral("5~10")},                  // a tilde is a tilde
        {"\\S1/2;\"", QStringLiteral("1/2\"")},            // stacked fraction
        {"\\S3#4;", QStringLiteral("3/4")},                // diagonal fraction
        {"\\S+0.1^-0.2;", QStringLiteral("+0.1 -0.2")},    // tolerance
        {"{\\C1;red} \\c255;x", QStringLiteral("red x")},  // colours show nothing
        {"a\\Pb", QStringLiteral("a\nb")},
        {"%%c6000 30%%D %%p5", QStringLiteral("\u00D86000 30\u00B0 \u00B15")},  // signs, as in a TEXT
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto m = cad::MText::create({0, 0, 0}, 0, QString::fromLatin1(c.stored), 2.5);
        EXPECT_EQ(m->plainText(), c.shown);
    }
}

}  // namespace

namespace {

// A single-line text's control codes: the signs stand in the text, the under- and overline
// switches mark stretches of it (one left on runs to the end).
TEST(ShownTextTest, SwitchesMarkStretchesAndCodesBecomeSigns) {
    using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;
    const struct {
        const char* stored;
        QString text;
        Ranges under, over;
    } cases[] = {
        {"%%c25 %%d%%p 100%%%", QStringLiteral("\u00D825 \u00B0\u00B1 100%"), {}, {}},
        {"%%uUnder%%u and %%OOver%%o", QStringLiteral("Under and Over"), {{0, 5}}, {{10, 14}}},
        {"A%%uB%%oC", QStringLiteral("ABC"), {{1, 3}}, {{2, 3}}},
        {"%%u%%uX%%z", QStringLiteral("X%%z"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const cad::ShownText shown = cad::shownText(QString::fromLatin1(c.stored));
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.underlined, c.under);
        EXPECT_EQ(shown.overlined, c.over);
    }
}

}  // namespace

namespace {

// The measure read from the font's file is the one the window draws with: the font's own
// shaping of each text, in capital heights, agrees within a fraction of a per cent.
TEST(TextMeasureTest, MeasureAgreesWithTheDrawingFont) {
    const QFontMetricsF metrics(cad::textFont());
    ASSERT_GT(metrics.capHeight(), 0);
    for (const QString& text : {QStringLiteral("HD13 1.56kgf/m"), QStringLiteral("철근 배근도 D13@200"),
                                QStringLiteral("\u00D850 45\u00B0 \u00B10.5"), QStringLiteral("Illinois")}) {
        SCOPED_TRACE(text.toStdString());
        const double drawn = metrics.horizontalAdvance(text) / metrics.capHeight();
        EXPECT_NEAR(cad::textAdvance(text), drawn, drawn * 0.005);
    }
}

// The measure that stops at a percent sign measures as the general one wherever the text holds
// none, the sign's place in the text being no matter.
TEST(TextMeasureTest, TheMeasureOfTextsWithoutCodesIsTheGeneralOne) {
    for (const QString& text : {QString(), QStringLiteral("1,234"), QStringLiteral("철근 D13@200"),
                                QStringLiteral("\U0001F600x")})
        EXPECT_EQ(cad::textAdvanceWithoutCodes(text), cad::textAdvance(text)) << text.toStdString();
    for (const QString& text : {QStringLiteral("%"), QStringLiteral("%%c13"), QStringLiteral("45%%d"),
                                QStringLiteral("50%")})
        EXPECT_EQ(cad::textAdvanceWithoutCodes(text), std::nullopt) << text.toStdString();
}

// A text measures as the sum of its characters, added one after the other, to the bit: whether
// its characters were met before or not, whatever its length, with control codes, characters
// outside the basic plane and a text too long for the sum in parts.
TEST(TextMeasureTest, ATextMeasuresAsItsCharactersAddedInTurn) {
    // Each character, a pair of halves whole, measured alone.
    auto oneByOne = [](const QString& text) {
        double total = 0.0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            total += cad::textAdvance(QStringView(text).mid(i, length));
            i += length - 1;
        }
        return total;
    };
    const QString texts[] = {QStringLiteral("7"),
                             QStringLiteral("D13"),
                             QStringLiteral("1,234"),
                             QStringLiteral("龘龙龚龛龜龝龞"),  // met here first
                             QStringLiteral("철근 배근도 D13@200 (상부)"),
                             QStringLiteral("50% 45%%d"),
                             QStringLiteral("😀 😁x"),
                             QString(70000, QLatin1Char('W')) + QStringLiteral("i")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        const double first = cad::textAdvance(text);
        EXPECT_EQ(first, oneByOne(text));
        EXPECT_EQ(cad::textAdvance(text), first);
        if (!text.contains(QLatin1Char('%'))) {
            EXPECT_EQ(cad::textAdvanceWithoutCodes(text), first);
        }
    }
}

}  // namespace
