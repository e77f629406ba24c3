/*
 * Tests the VB-style string helpers. Positions are 1-based, and each Korean syllable counts as one
 * character. Lengths and counts past the end are clipped rather than failing. Arguments with no
 * meaning, such as negative lengths or a start below 1, throw StringArgumentError. Each table case
 * holds a label, the result and the expected value, so one loop reports the failing call.
 */
#include "host/VbString.h"

#include <gtest/gtest.h>

#include <functional>

using namespace host;

namespace {

// Nine characters, two Hangul syllables then D13-200, so D is at position 3, the hyphen at 6 and
// the last 0 at 9.
const QString kText = QStringLiteral("철근D13-200");

TEST(VbString, Table) {
    // Mid(kText, 3, 3) starts at D and takes three characters, giving D13. Mid from 9 yields the
    // last character, and only 10, one past the end, yields empty. Trim removes plain spaces only
    // and keeps tabs, ideographic spaces and line breaks. Replace with start 3 returns the string
    // from position 3 on, so a-b-c gives b-c and then bc. Count 0 replaces nothing but still drops
    // the head. UCase leaves ß as it is.
    const struct {
        const char* call;
        QString result;
        QString expected;
    } cases[] = {
        {"Left 3", Left(kText, 3), QStringLiteral("철근D")},
        {"Left 0", Left(kText, 0), QString()},
        {"Left past end", Left(kText, 99), kText},
        {"Right 3", Right(kText, 3), QStringLiteral("200")},
        {"Right past end", Right(kText, 99), kText},
        {"Mid 3", Mid(kText, 3), QStringLiteral("D13-200")},
        {"Mid 3,3", Mid(kText, 3, 3), QStringLiteral("D13")},
        {"Mid length past end", Mid(kText, 7, 99), QStringLiteral("200")},
        {"Mid start at end", Mid(kText, 9), QStringLiteral("0")},
        {"Mid start past end", Mid(kText, 10), QString()},
        {"Mid length 0", Mid(kText, 2, 0), QString()},
        {"Trim", Trim(QStringLiteral("  a b  ")), QStringLiteral("a b")},
        {"LTrim", LTrim(QStringLiteral("  a ")), QStringLiteral("a ")},
        {"RTrim", RTrim(QStringLiteral(" a  ")), QStringLiteral(" a")},
        {"Trim keeps other blanks", Trim(QStringLiteral("\t a\u3000\r\n ")), QStringLiteral("\t a\u3000\r\n")},
        {"Trim of blanks only", Trim(QStringLiteral("   ")), QString()},
        {"Replace all", Replace(QStringLiteral("a,b,,c"), QStringLiteral(","), QString()), QStringLiteral("abc")},
        {"Replace no overlap", Replace(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("b")),
         QStringLiteral("bb")},
        {"Replace longer", Replace(QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("xx")),
         QStringLiteral("xx")},
        {"Replace case-sensitive", Replace(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("b")),
         QStringLiteral("Ab")},
        {"Replace count", Replace(QStringLiteral("1.2.3"), QStringLiteral("."), QStringLiteral(","), 1, 1),
         QStringLiteral("1,2.3")},
        {"Replace from start drops the head", Replace(QStringLiteral("a-b-c"), QStringLiteral("-"), QString(), 3),
         QStringLiteral("bc")},
        {"Replace empty find", Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc")},
        {"Replace count 0", Replace(QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("x"), 2, 0),
         QStringLiteral("bc")},
        {"Replace start past end", Replace(QStringLiteral("abc"), QStringLiteral("b"), QString(), 4), QString()},
        {"UCase", UCase(QStringLiteral("abc한글ß")), QStringLiteral("ABC한글ß")},
        {"LCase", LCase(QStringLiteral("ABC Dxf")), QStringLiteral("abc dxf")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
}

TEST(VbString, Positions) {
    // InStr gives a 1-based position, or 0 when nothing is found. An empty needle matches at the
    // start while the start is at most Len + 1, that is 3 or 4 for abc, and gives 0 from 5 on.
    // InStrRev's start is the last position a match may end on. In abab with start 3, the ab at 3
    // would end at 4, so 1 is found. Without a start it searches the whole string, so the last
    // backslash of C:\a\b.ini is at 5.
    const struct {
        const char* call;
        qsizetype result;
        qsizetype expected;
    } cases[] = {
        {"Len", Len(kText), 9},
        {"Len empty", Len(QString()), 0},
        {"InStr", InStr(kText, QStringLiteral("-")), 6},
        {"InStr Korean", InStr(kText, QStringLiteral("근")), 2},
        {"InStr missing", InStr(kText, QStringLiteral("x")), 0},
        {"InStr from", InStr(4, QStringLiteral("a=b=c"), QStringLiteral("=")), 4},
        {"InStr from at match", InStr(2, QStringLiteral("a=b=c"), QStringLiteral("=")), 2},
        {"InStr from past end", InStr(6, QStringLiteral("a=b=c"), QStringLiteral("=")), 0},
        {"InStr case-sensitive", InStr(QStringLiteral("abc"), QStringLiteral("B")), 0},
        {"InStr empty needle", InStr(3, QStringLiteral("abc"), QString()), 3},
        {"InStr empty needle after end", InStr(4, QStringLiteral("abc"), QString()), 4},
        {"InStr empty needle far past end", InStr(5, QStringLiteral("abc"), QString()), 0},
        {"InStr empty haystack", InStr(QString(), QString()), 0},
        {"InStrRev", InStrRev(QStringLiteral("C:\\a\\b.ini"), QStringLiteral("\\")), 5},
        {"InStrRev before start", InStrRev(QStringLiteral("a=b=c"), QStringLiteral("="), 3), 2},
        {"InStrRev needle must fit", InStrRev(QStringLiteral("abab"), QStringLiteral("ab"), 3), 1},
        {"InStrRev missing", InStrRev(QStringLiteral("abc"), QStringLiteral("x")), 0},
        {"InStrRev empty needle", InStrRev(QStringLiteral("abc"), QString()), 3},
        {"InStrRev start past end", InStrRev(QStringLiteral("abc"), QStringLiteral("a"), 4), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.call;
}

TEST(VbString, MeaninglessArgumentsFail) {
    // Each call is wrapped in a lambda so that it throws inside EXPECT_THROW. The index in the
    // failure message names the entry that did not throw.
    const std::function<void()> calls[] = {
        [] { Left(kText, -1); },
        [] { Right(kText, -1); },
        [] { Mid(kText, 0); },
        [] { Mid(kText, 1, -1); },
        [] { InStr(0, kText, QStringLiteral("a")); },
        [] { InStrRev(kText, QStringLiteral("a"), 0); },
        [] { InStrRev(kText, QStringLiteral("a"), -2); },
        [] { Replace(kText, QStringLiteral("a"), QString(), 0); },
        [] { Replace(kText, QStringLiteral("a"), QString(), 1, -2); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) EXPECT_THROW(calls[i](), StringArgumentError) << i;
}

}  // namespace
