#include "text/ThousandsSeparators.h"

#include "support/RandomTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace text;

// What the tool wrote before its digits were grouped three at a time: each text must come out
// the same.
bool digitBefore(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t* groupedBefore(char16_t* out, const char16_t* digits, qsizetype count, char16_t separator) {
    // The digits before the first separator: a full group when the count divides by three.
    qsizetype group = count % 3 == 0 ? 3 : count % 3;
    for (qsizetype i = 0; i < count; ++i) {
        if (group == 0) {
            *out++ = separator;
            group = 3;
        }
        *out++ = digits[i];
        --group;
    }
    return out;
}

char16_t* copyBefore(char16_t* out, const char16_t* from, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) *out++ = from[i];
    return out;
}

// `run`: more than three digits. Never longer than the run plus a separator for every three.
char16_t* runBefore(char16_t* out, const char16_t* run, qsizetype count, SeparatorForm form) {
    qsizetype firstSignificant = 0;
    while (firstSignificant < count && run[firstSignificant] == u'0') ++firstSignificant;
    const qsizetype significant = count - firstSignificant;
    // Zero: nothing to group, and an empty text would lose it.
    if (significant == 0) return copyBefore(out, run, count);
    if (form == SeparatorForm::Comma) return groupedBefore(out, run + firstSignificant, significant, u',');
    // The dot form always sets off the last three digits, also when leading zeros make the
    // value smaller than a thousand (0123 -> .123).
    if (significant <= 3) {
        *out++ = u'.';
        return copyBefore(out, run + count - 3, 3);
    }
    return groupedBefore(out, run + firstSignificant, significant, u'.');
}

// A run that follows a "." is the decimal part of a number.
bool rewritesBefore(const char16_t* text, qsizetype begin, qsizetype end) {
    return end - begin > 3 && !(begin > 0 && text[begin - 1] == u'.');
}

QString separatorsBefore(const QString& text, SeparatorForm form) {
    const char16_t* const from = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    // Written in one pass into room for the most it can grow; a text with nothing to rewrite is
    // handed back as it is.
    QString out(size + size / 3, Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    char16_t* at = start;
    qsizetype copied = 0;  // the letters of `text` before this one are written
    qsizetype i = 0;
    while (i < size) {
        if (!digitBefore(from[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && digitBefore(from[end])) ++end;
        if (rewritesBefore(from, i, end)) {
            at = copyBefore(at, from + copied, i - copied);
            at = runBefore(at, from + i, end - i, form);
            copied = end;
        }
        i = end;
    }
    if (copied == 0) return text;
    at = copyBefore(at, from + copied, size - copied);
    out.truncate(at - start);
    return out;
}

struct SeparatorCase {
    const char16_t* input;
    SeparatorForm form;
    const char16_t* expected;
};

class ThousandsSeparatorsTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(ThousandsSeparatorsTest, RewritesDigitRuns) {
    const SeparatorCase& c = GetParam();
    EXPECT_EQ(InsertThousandsSeparators(QString::fromUtf16(c.input), c.form), QString::fromUtf16(c.expected));
}

constexpr SeparatorForm C = SeparatorForm::Comma;
constexpr SeparatorForm D = SeparatorForm::Dot;

INSTANTIATE_TEST_SUITE_P(Cases, ThousandsSeparatorsTest,
                         ::testing::Values(
                             // comma form
                             SeparatorCase{u"1000000", C, u"1,000,000"}, SeparatorCase{u"-1234", C, u"-1,234"},
                             SeparatorCase{u"123", C, u"123"}, SeparatorCase{u"1,234", C, u"1,234"},
                             SeparatorCase{u"01234", C, u"1,234"}, SeparatorCase{u"1234.56789", C, u"1,234.56789"},
                             SeparatorCase{u"0.12345", C, u"0.12345"}, SeparatorCase{u"L=12000mm", C, u"L=12,000mm"},
                             SeparatorCase{u"철근 25000개", C, u"철근 25,000개"},
                             SeparatorCase{u"12345 67890", C, u"12,345 67,890"}, SeparatorCase{u"", C, u""},
                             SeparatorCase{u"abc", C, u"abc"},
                             // a run of twenty digits keeps all of them
                             SeparatorCase{u"12345678901234567890", C, u"12,345,678,901,234,567,890"},
                             // dot form
                             SeparatorCase{u"1234", D, u"1.234"}, SeparatorCase{u"999999", D, u"999.999"},
                             SeparatorCase{u"1500", D, u"1.500"}, SeparatorCase{u"0123", D, u".123"},
                             SeparatorCase{u"1234567", D, u"1.234.567"},
                             SeparatorCase{u"1234.56789", D, u"1.234.56789"},
                             SeparatorCase{u"W 25000 톤", D, u"W 25.000 톤"},
                             // a zero run stays as written in both forms
                             SeparatorCase{u"0000", C, u"0000"}, SeparatorCase{u"0000", D, u"0000"},
                             SeparatorCase{u"A0000B", C, u"A0000B"}));

TEST(InsertThousandsSeparators, WritesWhatItWroteBefore) {
    test_support::RandomTexts texts(1000);
    std::vector<QString> pool = test_support::RandomTexts::edges();
    for (int n = 1; n <= 21; ++n) pool.push_back(QString(n, u'7'));
    pool.push_back(QStringLiteral("000123456"));
    pool.push_back(QStringLiteral("1234.5678 0001234 12,3456"));
    for (int i = 0; i < 3000; ++i) pool.push_back(texts.next(40));
    for (const QString& text : pool)
        for (const SeparatorForm form : {SeparatorForm::Comma, SeparatorForm::Dot})
            ASSERT_EQ(InsertThousandsSeparators(text, form), separatorsBefore(text, form)) << text.toStdString();
}

}  // namespace
