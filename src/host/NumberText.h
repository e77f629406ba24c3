#pragma once

// Reading numbers out of texts and writing numbers into texts, for every tool.
//
// "." is always the decimal point and "," the thousands separator, whatever the user's
// locale: drawing texts travel between machines, so the host's locale must never change
// what a text means.

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace host {

// A text that must be a number is not one, or a result does not fit the width asked for.
class NumberError : public std::runtime_error {
public:
    enum class Kind { NotANumber, Overflow };
    NumberError(Kind kind, const QString& text);
    Kind kind() const { return kind_; }
    // The text or value that failed, for the caller's message.
    const QString& text() const { return text_; }

private:
    Kind kind_;
    QString text_;
};

// Reads the number at the start of `text`. Blanks, tabs and line feeds are passed over
// wherever they stand (also between digits: "1 200" is 1200); a carriage return is not.
// Then an optional sign, digits with at most one ".", an optional exponent ("E" or "e",
// optional sign, digits). A text beginning with "&H" or "&O" is a hexadecimal or octal
// whole number (read as unsigned: "&HFFFF" is 65535). Reading stops at the first character
// that does not fit; no digits give 0. Never fails: a magnitude beyond the 64-bit range
// gives the largest finite value of its sign, one below it gives 0; -0 gives 0.
double ParseLeadingNumber(const QString& text);

// What ParseLeadingNumber gives for `text` with every "," taken out ("1,234,567" is 1234567),
// read in place: the arithmetic tools read one or two numbers from each of many texts.
double ParseLeadingNumberWithoutCommas(QStringView text);

// The same reading with the number kept whole when the text writes one without a point or an
// exponent: its magnitude is then below 10^15, and `whole` is exactly the value read. A tool
// combining whole numbers in many texts then reckons without a real number between.
struct LeadingNumber {
    bool isWhole = false;
    std::int64_t whole = 0;  // when isWhole
    double real = 0;         // when not
    double value() const { return isWhole ? static_cast<double>(whole) : real; }
};
LeadingNumber ReadLeadingNumberWithoutCommas(QStringView text);

// Writes `value` by a picture pattern: "0" a digit always written, "#" a digit written only
// when significant, the first "." the decimal point, "," between digit places left of the
// point groups thousands, "%" multiplies by 100 (once, however many) and is written in its
// place; every other character, later "." included, is written unchanged.
// Rounding is to the decimals shown, ties away from zero, judged on the value's decimal
// form of 15 significant digits, 7 for a float: 2.675 under "0.00" gives 2.68 although
// its binary value lies just below the tie, and so does 2.675f. A value that rounds
// to zero under a pattern without "0" places gives an empty text; a result of zero never
// carries a minus sign. Integer digits go to the first digit place left of the point;
// a pattern with none there writes them just before the point, or at its start when it
// has no point either. An empty pattern writes FormatGeneral(value). A value that is not
// finite is written by FormatGeneral. Never fails, on any pattern.
QString FormatByPattern(double value, const QString& pattern = {});
QString FormatByPattern(float value, const QString& pattern = {});
template <typename T>
requires std::integral<T> &&(!std::same_as<T, bool>)QString FormatByPattern(T value, const QString& pattern = {}) {
    return FormatByPattern(static_cast<double>(value), pattern);
}

// The patterns a tool window offers for the places after the decimal point: "0" (none) to
// "0.00000000" (eight), in that order, after `first` when one is given (a window's grouping
// pattern such as "#,##0").
QStringList DecimalPlacePatterns(const QString& first = {});

// A picture pattern read once, for a tool that writes many numbers by the same pattern:
// appendTo appends to `out` what FormatByPattern(value, pattern) gives.
class NumberPattern {
public:
    explicit NumberPattern(const QString& pattern);
    void appendTo(QString& out, double value) const;

    // A whole number within fifteen digits under a pattern of digit places and grouping commas
    // alone ("#,##0", "0", "000"), as appendTo writes it: its sign, the zeros the pattern's "0"
    // places pad it with, its digits and the grouping commas. Its size is known before it is
    // written: a tool writing many texts makes each at its exact length and puts the number in.
    struct Whole {
        std::uint64_t magnitude = 0;
        qsizetype digits = 0;  // digits written, padding zeros included
        qsizetype size = 0;    // characters written
        bool negative = false;
        bool grouping = false;
        // Writes size characters at `out`; returns the place after them.
        QChar* writeTo(QChar* out) const;
    };
    // False when the pattern or the value needs the general writing (appendTo gives it).
    bool whole(double value, Whole& number) const;
    // The same for a value held as a whole number: false when the pattern needs the general
    // writing or the value has more than fifteen digits.
    bool wholeOf(std::int64_t value, Whole& number) const;

    // The most that writeWhole writes.
    static constexpr qsizetype WholeRoom = 40;
    // What appendTo appends for a whole number within fifteen digits under a pattern of digit
    // places and grouping commas alone ("#,##0", "0", "000"), written at `out` (room for
    // WholeRoom characters); returns how many. Any other value or pattern, or a result longer
    // than WholeRoom, writes nothing and returns -1: appendTo writes those. A tool writing
    // many texts puts the number into each text made at its exact length.
    qsizetype writeWhole(double value, QChar* out) const;

private:
    friend QString FormatByPattern(double value, const QString& pattern);
    friend QString FormatByPattern(float value, const QString& pattern);
    // A finite value under a pattern that is not empty, `precision` significant digits.
    void append(QString& out, double value, int precision) const;
    bool isGroupingComma(qsizetype i) const;
    void fill(std::uint64_t magnitude, bool negative, Whole& number) const;

    QString pattern_;
    std::vector<qsizetype> integerPlaces_;
    std::vector<qsizetype> fractionPlaces_;
    qsizetype point_ = -1;
    qsizetype integerEnd_ = 0;
    bool hasZeroPlace_ = false;
    bool percent_ = false;
    bool grouping_ = false;
    bool wholeOnly_ = false;        // digit places and grouping commas alone
    qsizetype firstZeroPlace_ = 0;  // among the integer places; their count when none
};

// The same for a value given as text: a text that ParseNumberStrict accepts is written as
// that number ("0123" under "#,###" gives "123"); any other text comes back unchanged.
QString FormatByPattern(const QString& valueText, const QString& pattern = {});

// The general form: up to 15 significant digits for a 64-bit real, 7 for a 32-bit real
// (the argument's type is the width: a float 0.1 gives "0.1"), except that a float whose
// seven digits would read back as another float gets the eighth or ninth digit it needs
// (so every float written reads back as itself), "." as point, no grouping,
// no trailing zeros, no point for a whole number, "-" before a negative value and nothing
// before others. A decimal exponent of 15 (7) or more, or below -4, is written as
// mantissa, "E", sign and at least two digits ("1E+15", "1.5E-05"), which
// ParseLeadingNumber and ParseNumberStrict read back. Infinities and NaN are written as
// "INF", "-INF" and "NAN". Whole numbers of integer type are written exactly.
QString FormatGeneral(double value);
QString FormatGeneral(float value);
QString FormatGeneral(std::int64_t value);
template <typename T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(sizeof(T) < 8 || std::signed_integral<T>)QString
    FormatGeneral(T value) {
    return FormatGeneral(static_cast<std::int64_t>(value));
}

// FormatGeneral with one blank in front of a value that is not negative (" 5", "-5", " 0").
QString FormatGeneralSigned(double value);
QString FormatGeneralSigned(float value);
QString FormatGeneralSigned(std::int64_t value);
template <typename T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(sizeof(T) < 8 || std::signed_integral<T>)QString
    FormatGeneralSigned(T value) {
    return FormatGeneralSigned(static_cast<std::int64_t>(value));
}

// Reads a text that must be one number as a whole: blanks (spaces, tabs) around it and
// after the sign, an optional sign, digits with single "," between them as thousands
// separators (group sizes are not checked: "1,200" is 1200, "1,5" is 15), one ".", an
// optional exponent. T is the width the caller
// stores: double, float, std::int16_t or std::int32_t; integers are rounded half to even
// ("2.5" gives 2). Throws NumberError(NotANumber) for any other text (empty, "inf", hex,
// locale forms) and NumberError(Overflow) when the value does not fit T.
template <typename T>
T ParseNumberStrict(const QString& text);

// Rounds to the nearest whole number, ties to the even neighbour (2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2), judged on the exact stored value. T is std::int16_t, std::int32_t, or
// double for rounding to zero decimals (infinities pass through). Throws
// NumberError(Overflow) when the result lies outside T's range or the value is NaN.
template <typename T>
T RoundHalfEven(double value);

}  // namespace host
