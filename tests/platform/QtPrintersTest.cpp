// A failing comparison of Qt values reads as the values: texts as text, not as lists of
// UTF-16 units.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace {

// Each case pairs what PrintToString gives with the text it should read as; both are std::string,
// so a mismatch shows both printouts side by side.
TEST(QtPrinters, ValuesPrintAsTheyRead) {
    const struct {
        std::string printed;
        std::string expected;
    } cases[] = {
        {::testing::PrintToString(QStringLiteral("53")), "\"53\""},
        {::testing::PrintToString(QStringLiteral("합계=12,000")), "\"합계=12,000\""},
        {::testing::PrintToString(QString()), "\"\""},
        // What would hide a difference is escaped.
        {::testing::PrintToString(QStringLiteral("a\"b\\c\r\nd\te\x01")), "\"a\\\"b\\\\c\\r\\nd\\te\\u0001\""},
        {::testing::PrintToString(QStringView(u"D19")), "\"D19\""},
        {::testing::PrintToString(QLatin1String("L=12")), "\"L=12\""},
        {::testing::PrintToString(QByteArray("H13@200")), "bytes \"H13@200\""},
        {::testing::PrintToString(QChar(u'철')), "'철' (U+CCA0)"},
        {::testing::PrintToString(QStringList{QStringLiteral("X1"), QStringLiteral("Y2")}), "{ \"X1\", \"Y2\" }"},
        {::testing::PrintToString(QVariant(QStringLiteral("7"))), "QVariant(QString, \"7\")"},
        {::testing::PrintToString(QVariant()), "QVariant(invalid)"},
        {::testing::PrintToString(QPointF(1.5, -2)), "(1.5, -2)"},
        {::testing::PrintToString(QSize(85, 21)), "85x21"},
        {::testing::PrintToString(QRect(4, 10, 85, 21)), "85x21 at (4, 10)"},
        {::testing::PrintToString(QColor(Qt::red)), "#ffff0000"},
    };
    // Every case is checked even after one fails, because EXPECT_EQ does not stop the loop.
    for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

// EXPECT_NONFATAL_FAILURE, from gtest-spi, runs the comparison and swallows its failure. It passes
// only if the failure message contains the given text.
TEST(QtPrinters, AFailingComparisonOfTextsNamesBothTexts) {
    // The message must hold the second text quoted as text, not as a list of UTF-16 units.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("53"), QStringLiteral("35")), "\"35\"");
    // A list prints in braces with each item quoted, so the Hangul item appears as it reads.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringList{QStringLiteral("철근")}, QStringList{}), "{ \"철근\" }");
}

}  // namespace
