#pragma once

// Texts for tests that hold a rewritten routine to the one it replaces: random contents of
// the letters drawing texts are made of (blanks, digits, separators, Hangul, a surrogate pair,
// format codes) and the edge cases (null, empty, long).

#include <QString>

#include <random>
#include <vector>

namespace test_support {

class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : engine_(seed) {}

    // A text of 0 to `maxLength` units, whole letters (a surrogate pair stays whole).
    QString next(int maxLength = 24) {
        static const char16_t* const pieces[] = {u" ",  u" ",  u"A",  u"b",  u"0",  u"1", u"5", u"9",  u"9",
                                                 u".",  u",",  u"-",  u"@",  u"=",  u"(", u")", u"철", u"근",
                                                 u"\U0001F600", u"\\P", u"%%c", u"D13", u"\t"};
        std::uniform_int_distribution<int> length(0, maxLength);
        std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1);
        QString out;
        for (int n = length(engine_); out.size() < n;) out += QString::fromUtf16(pieces[piece(engine_)]);
        return out;
    }

    // Null, empty, blanks only, a lone letter of each kind, and a long text.
    static std::vector<QString> edges() {
        return {QString(),
                QStringLiteral(""),
                QStringLiteral(" "),
                QStringLiteral("   "),
                QStringLiteral("A"),
                QStringLiteral("철"),
                QString::fromUtf16(u"\U0001F600"),
                QStringLiteral("1234"),
                QStringLiteral(" 1234 "),
                QString(5000, QLatin1Char('7')) + QStringLiteral("철근 D13@200 ") + QString(3000, QLatin1Char(' '))};
    }

    std::mt19937& engine() { return engine_; }

private:
    std::mt19937 engine_;
};

}  // namespace test_support
