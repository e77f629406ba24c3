#include "text/LetterSpacing.h"

#include "support/RandomTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace text;

// What the tool wrote before one blank was written apart from other counts: each text must come
// out the same.
QString spacedBefore(const QString& content, int blanks) {
    if (content.isEmpty()) return content;
    const qsizetype filler = std::max(blanks, 0);
    QString out(content.size() + (content.size() - 1) * filler, Qt::Uninitialized);
    const QChar* from = content.constData();
    QChar* write = out.data();
    *write++ = from[0];
    for (qsizetype i = 1; i < content.size(); ++i) {
        write = std::fill_n(write, filler, QChar(u' '));
        *write++ = from[i];
    }
    return out;
}

TEST(SpaceLetters, BlanksBetweenNeighbours) {
    EXPECT_EQ(SpaceLetters(QStringLiteral("ABC"), 1), QStringLiteral("A B C"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("A B"), 1), QStringLiteral("A   B"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("철근"), 2), QStringLiteral("철  근"));
    EXPECT_EQ(SpaceLetters(QString(), 3), QString());
    EXPECT_EQ(SpaceLetters(QStringLiteral("A"), 3), QStringLiteral("A"));
    EXPECT_EQ(SpaceLetters(QStringLiteral("\\A1;x"), 1), QStringLiteral("\\ A 1 ; x"));
}

TEST(SpaceLetters, WritesWhatItWroteBefore) {
    test_support::RandomTexts texts(31);
    std::vector<QString> pool = test_support::RandomTexts::edges();
    for (int i = 0; i < 500; ++i) pool.push_back(texts.next(30));
    for (const QString& text : pool)
        for (const int blanks : {-1, 0, 1, 2, 3, 7})
            ASSERT_EQ(SpaceLetters(text, blanks), spacedBefore(text, blanks)) << text.toStdString() << " " << blanks;
}

struct BlankCase {
    double typed;
    std::optional<int> expected;
};

class LetterSpacingBlanksTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(LetterSpacingBlanksTest, WholeCountOrRefusal) {
    EXPECT_EQ(LetterSpacingBlanks(GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, LetterSpacingBlanksTest,
                         ::testing::Values(BlankCase{1, 1}, BlankCase{1.5, 2}, BlankCase{2.5, 2},
                                           BlankCase{0.5, std::nullopt}, BlankCase{0, std::nullopt},
                                           BlankCase{-3, std::nullopt}, BlankCase{32767, 32767},
                                           BlankCase{32767.5, std::nullopt}, BlankCase{40000, std::nullopt},
                                           BlankCase{1e300, std::nullopt}));

}  // namespace
