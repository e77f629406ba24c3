#include "platform/cad/entities/TextMeasure.h"

#include "platform/cad/entities/TrueTypeAdvances.h"

#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>

#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>

namespace cad {

namespace {

// Glyphs are shaped at this size and scaled to the text's height.
constexpr int kShapingPixels = 64;

// The file of the font texts are drawn and measured in: the first of these that the
// machine's font folders hold (scripts/setup installs fonts-nanum); empty when none does.
QString textFontFile() {
    static const QString file = [] {
        const QStringList names{QStringLiteral("NanumGothic.ttf"), QStringLiteral("NanumBarunGothic.ttf")};
        const QStringList folders{QStringLiteral("/usr/share/fonts"), QStringLiteral("/usr/local/share/fonts"),
                                  QDir::homePath() + QStringLiteral("/.local/share/fonts"),
                                  QDir::homePath() + QStringLiteral("/.fonts")};
        for (const QString& name : names)
            for (const QString& folder : folders) {
                QDirIterator found(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
                if (found.hasNext()) return found.next();
            }
        return QString();
    }();
    return file;
}

// The advance of each character, in capital heights, read from the font file once: a tool
// measuring thousands of texts asks for the same few characters again and again, and texts
// may be measured off the window's thread (a drawing read in the background). A character
// the font lacks (or every one, without the font) is taken as a capital height wide.
class Advances {
public:
    Advances() : font_(TrueTypeAdvances::read(textFontFile())) {
        for (std::atomic<float>& advance : each_) advance.store(kUnknown, std::memory_order_relaxed);
    }
    double of(QStringView text) {
        const double quick = quickSum(text);
        return quick == quick ? quick : carefulSum<false>(text);
    }
    // Not a number once a percent sign turns up (see textAdvanceWithoutCodes).
    double ofPlain(QStringView text) {
        const double quick = quickSum(text);
        return quick == quick ? quick : carefulSum<true>(text);
    }

private:
    // What the table holds for a character not measured yet, and always for the percent sign,
    // which opens a control code: a sum that meets one is not a number.
    static constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();
    // Advances from 1/128 to 32 capital heights (or none) are whole multiples of 2^-30, and so
    // is every sum of them; below 2^21 such a sum is a double without rounding, in whatever
    // order it is added up. A text of fewer than 2^16 characters stays below that.
    static constexpr double kLeastCoarse = 1.0 / 128, kBeyondCoarse = 32.0;
    static constexpr qsizetype kQuickLength = qsizetype{1} << 16;
    static bool coarse(double advance) {
        return advance == 0.0 || (advance >= kLeastCoarse && advance < kBeyondCoarse);
    }

    // The sum in four parts added up side by side, which a tool rewriting thousands of texts
    // measures several times faster than one character after the other: the same sum to the
    // bit while every advance is coarse (see above). Not a number when a character is not in
    // the table yet or a percent sign turns up, or when some advance is not coarse. (Numbers
    // rather than optional ones: a tool's loop measures each text, and an optional number
    // passed on goes through memory.)
    double quickSum(QStringView text) const {
        constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
        const qsizetype size = text.size();
        if (size >= kQuickLength) return kNone;
        const char16_t* units = text.utf16();
        auto at = [this](char16_t u) { return static_cast<double>(each_[u].load(std::memory_order_acquire)); };
        double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
        qsizetype i = 0;
        for (; i + 4 <= size; i += 4) {
            a += at(units[i]);
            b += at(units[i + 1]);
            c += at(units[i + 2]);
            d += at(units[i + 3]);
        }
        for (; i < size; ++i) a += at(units[i]);
        const double total = (a + b) + (c + d);
        // Read after the advances: one found not coarse is stored only after the mark is.
        return allCoarse_.load(std::memory_order_acquire) ? total : kNone;
    }

    // Not a number at a percent sign when `stopAtPercent`.
    template <bool stopAtPercent>
    double carefulSum(QStringView text) {
        double total = 0.0;
        const char16_t* units = text.utf16();
        const qsizetype size = text.size();
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t u = units[i];
            if (u == u'%') {
                if constexpr (stopAtPercent) return std::numeric_limits<double>::quiet_NaN();
                total += percent();
                continue;
            }
            float advance = each_[u].load(std::memory_order_relaxed);
            if (advance != advance) [[unlikely]] {
                if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
                    total += measured(QChar::surrogateToUcs4(u, units[++i]));
                    continue;
                }
                advance = static_cast<float>(measured(u));
                // Halves of a pair stay unknown, so that each pair is measured whole.
                if (!QChar::isSurrogate(u)) store(u, advance);
            }
            total += advance;
        }
        return total;
    }

    void store(char16_t u, float advance) {
        if (!coarse(advance)) allCoarse_.store(false, std::memory_order_release);
        each_[u].store(advance, std::memory_order_release);
    }

    float percent() {
        float advance = percent_.load(std::memory_order_relaxed);
        if (advance != advance) {
            advance = static_cast<float>(measured(u'%'));
            percent_.store(advance, std::memory_order_relaxed);
        }
        return advance;
    }

    double measured(char32_t c) const {
        const std::optional<double> advance = font_ ? font_->advance(c) : std::nullopt;
        return advance.value_or(1.0);
    }

    std::optional<TrueTypeAdvances> font_;
    std::array<std::atomic<float>, 0x10000> each_;
    std::atomic<float> percent_{kUnknown};
    std::atomic<bool> allCoarse_{true};
};

Advances& advances() {
    static const auto table = std::make_unique<Advances>();
    return *table;
}

}  // namespace

QFont textFont() {
    static const QFont font = [] {
        QFont f;
        // Drawn in the very file the texts are measured with.
        const int loaded = textFontFile().isEmpty() ? -1 : QFontDatabase::addApplicationFont(textFontFile());
        const QStringList families = loaded >= 0 ? QFontDatabase::applicationFontFamilies(loaded) : QStringList();
        if (!families.isEmpty()) f.setFamily(families.front());
        f.setPixelSize(kShapingPixels);
        f.setStyleStrategy(QFont::PreferAntialias);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        return f;
    }();
    return font;
}

double textAdvance(QStringView text, double tracking) { return advances().of(text) * tracking; }

std::optional<double> textAdvanceWithoutCodes(QStringView text) {
    const double advance = advances().ofPlain(text);
    return advance == advance ? std::optional<double>(advance) : std::nullopt;
}

QChar percentSign(QChar code) {
    switch (code.toLower().unicode()) {
    case 'c': return QChar(0x00D8);  // the text font's own, unlike U+2205 and U+2300
    case 'd': return QChar(0x00B0);
    case 'p': return QChar(0x00B1);
    default: return {};
    }
}

ShownText shownText(const QString& stored) {
    ShownText out;
    if (!stored.contains(QLatin1String("%%"))) {
        out.text = stored;
        return out;
    }
    out.text.reserve(stored.size());
    qsizetype underFrom = -1, overFrom = -1;
    auto toggle = [&](qsizetype& from, std::vector<std::pair<qsizetype, qsizetype>>& ranges) {
        if (from < 0) {
            from = out.text.size();
            return;
        }
        if (out.text.size() > from) ranges.emplace_back(from, out.text.size());
        from = -1;
    };
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == QLatin1Char('%') && i + 2 < stored.size() && stored[i + 1] == QLatin1Char('%')) {
            const QChar code = stored[i + 2].toLower();
            if (const QChar sign = percentSign(code); !sign.isNull())
                out.text += sign;
            else if (code == QLatin1Char('%'))
                out.text += QLatin1Char('%');
            else if (code == QLatin1Char('u'))
                toggle(underFrom, out.underlined);
            else if (code == QLatin1Char('o'))
                toggle(overFrom, out.overlined);
            else
                out.text += stored.mid(i, 3);
            i += 2;
            continue;
        }
        out.text += stored[i];
    }
    // A switch left on runs to the end of the text.
    if (underFrom >= 0) toggle(underFrom, out.underlined);
    if (overFrom >= 0) toggle(overFrom, out.overlined);
    return out;
}

}  // namespace cad
