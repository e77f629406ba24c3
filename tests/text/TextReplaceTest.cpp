#include "text/TextReplace.h"

#include "support/RandomTexts.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace text;

// What the tool wrote before the places of the word were found in one pass: each text must come
// out the same.
QString replacedBefore(const QString& content, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return content;
    const std::u16string_view text(reinterpret_cast<const char16_t*>(content.constData()), content.size());
    const std::u16string_view word(reinterpret_cast<const char16_t*>(find.constData()), find.size());
    std::size_t at = text.find(word);
    if (at == std::u16string_view::npos) return content;
    qsizetype found = 0;
    for (std::size_t from = at; from != std::u16string_view::npos; from = text.find(word, from + word.size())) ++found;
    QString out(content.size() + found * (replacement.size() - find.size()), Qt::Uninitialized);
    char16_t* write = reinterpret_cast<char16_t*>(out.data());
    const auto* with = reinterpret_cast<const char16_t*>(replacement.constData());
    std::size_t from = 0;
    for (; at != std::u16string_view::npos; at = text.find(word, from)) {
        write = std::copy(text.begin() + from, text.begin() + at, write);
        write = std::copy(with, with + replacement.size(), write);
        from = at + word.size();
    }
    std::copy(text.begin() + from, text.end(), write);
    return out;
}

struct ReplaceCase {
    const char16_t* content;
    const char16_t* find;
    const char16_t* replacement;
    const char16_t* expected;
};

class ReplaceAllOccurrencesTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllOccurrencesTest, ScansLeftToRightWithoutOverlap) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAllOccurrences(QString::fromUtf16(c.content), QString::fromUtf16(c.find),
                                    QString::fromUtf16(c.replacement)),
              QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllOccurrencesTest,
    ::testing::Values(ReplaceCase{u"aaaa", u"aa", u"b", u"bb"}, ReplaceCase{u"aaa", u"aa", u"b", u"ba"},
                      ReplaceCase{u"aba", u"a", u"aa", u"aabaa"}, ReplaceCase{u"1,2,3", u",", u"", u"123"},
                      ReplaceCase{u"ABC", u"abc", u"x", u"ABC"}, ReplaceCase{u"ab", u"abc", u"x", u"ab"},
                      ReplaceCase{u"철근 D13", u"D13", u"D16", u"철근 D16"},
                      ReplaceCase{u"\\A1;L=100", u"L=", u"B=", u"\\A1;B=100"}, ReplaceCase{u"abc", u"", u"x", u"abc"}));

// Words of one to three letters out of the texts' own letters, so that they are found often, many
// times in a text and overlapping themselves ("99" in "999").
TEST(ReplaceAllOccurrences, WritesWhatItWroteBefore) {
    test_support::RandomTexts texts(2024);
    std::vector<QString> pool = test_support::RandomTexts::edges();
    for (int i = 0; i < 400; ++i) pool.push_back(texts.next(40));
    std::mt19937& engine = texts.engine();
    for (int i = 0; i < 4000; ++i) {
        const QString& content = pool[engine() % pool.size()];
        QString find = texts.next(3);
        if (!content.isEmpty() && engine() % 2 == 0) {
            const qsizetype from = engine() % content.size();
            find = content.mid(from, 1 + engine() % 3);
        }
        const QString replacement = texts.next(4);
        ASSERT_EQ(ReplaceAllOccurrences(content, find, replacement), replacedBefore(content, find, replacement))
            << content.toStdString() << " / " << find.toStdString() << " / " << replacement.toStdString();
    }
}

struct BracketCase {
    const char16_t* content;
    const char16_t* expected;  // nullptr: left alone
};

class StripEnclosingBracketsTest : public ::testing::TestWithParam<BracketCase> {};

TEST_P(StripEnclosingBracketsTest, OnlyTheOutermostPair) {
    const BracketCase& c = GetParam();
    const std::optional<QString> result = StripEnclosingBrackets(QString::fromUtf16(c.content));
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value());
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, QString::fromUtf16(c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StripEnclosingBracketsTest,
                         ::testing::Values(BracketCase{u"(12)", u"12"}, BracketCase{u"()", u""},
                                           BracketCase{u"(a)(b)", u"a)(b"}, BracketCase{u"((12))", u"(12)"},
                                           BracketCase{u" (12)", nullptr}, BracketCase{u"(12", nullptr},
                                           BracketCase{u"12)", nullptr}, BracketCase{u"(", nullptr},
                                           BracketCase{u"", nullptr}, BracketCase{u"\\A1;(12)", nullptr},
                                           BracketCase{u"{(12)}", nullptr}));

}  // namespace
