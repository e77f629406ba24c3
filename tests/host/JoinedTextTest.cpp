/*
 * Checks that JoinedText equals QString concatenation for random and edge parts, gives an empty
 * but never null text, keeps surrogate pairs whole, and holds its own copy of the letters.
 */
#include "host/JoinedText.h"

#include "support/RandomTexts.h"

#include <gtest/gtest.h>

namespace {

using host::JoinedText;

// What the tools wrote before: parts joined with QString's own concatenation.
QString concatenated(const QString& a, const QString& b, const QString& c) { return a + b + c; }

TEST(JoinedText, EqualsConcatenationOfAnyParts) {
    // A fixed seed of 47 makes the pool and the picks the same on every run.
    test_support::RandomTexts texts(47);
    std::vector<QString> pool = test_support::RandomTexts::edges();
    for (int i = 0; i < 200; ++i) pool.push_back(texts.next());
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    for (int i = 0; i < 3000; ++i) {
        const QString& a = pool[pick(texts.engine())];
        const QString& b = pool[pick(texts.engine())];
        const QString& c = pool[pick(texts.engine())];
        const QString joined = JoinedText({a, b, c});
        ASSERT_EQ(joined, concatenated(a, b, c)) << i;
        // The length must also be the sum of the parts, so nothing is dropped or added at the
        // joins.
        ASSERT_EQ(joined.size(), a.size() + b.size() + c.size());
    }
}

TEST(JoinedText, EmptyResultIsAnEmptyTextNotANullOne) {
    EXPECT_FALSE(JoinedText({}).isNull());
    // Even joining only null parts, or no parts at all, must give a non-null empty text.
    EXPECT_FALSE(JoinedText({QString(), QString()}).isNull());
    EXPECT_TRUE(JoinedText({QString(), QStringLiteral("")}).isEmpty());
}

TEST(JoinedText, KeepsSurrogatePairsAndHangulWhole) {
    const QString face = QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(JoinedText({face, QStringLiteral("철근"), face}), QString::fromUtf16(u"\U0001F600철근\U0001F600"));
}

TEST(JoinedText, ResultOwnsItsLetters) {
    QString part = QStringLiteral("D13");
    const QString joined = JoinedText({part, QStringLiteral("@200")});
    // Changing the part after joining must leave the joined text as it was.
    part[0] = u'X';
    EXPECT_EQ(joined, QStringLiteral("D13@200"));
}

}  // namespace
