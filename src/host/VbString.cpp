/*
 * Implements the 1-based text helpers by turning each position into Qt's 0-based index, checking
 * arguments before any work, and clipping lengths so that no Qt slice runs past the end. Trimming
 * is done on views, and the QString forms copy only when something was cut.
 */
#include "host/VbString.h"

#include <algorithm>

namespace host {

namespace {
void RequireNonNegative(qsizetype value) {
    if (value < 0) throw StringArgumentError("Invalid procedure call: negative length");
}
void RequirePosition(qsizetype start) {
    if (start < 1) throw StringArgumentError("Invalid procedure call: position below 1");
}
}  // namespace

qsizetype Len(const QString& s) { return s.size(); }

QString Left(const QString& s, qsizetype length) {
    RequireNonNegative(length);
    // Clipping to the size keeps first() in range: Left("abc", 5) gives "abc".
    return s.first(std::min(length, s.size()));
}

QString Right(const QString& s, qsizetype length) {
    RequireNonNegative(length);
    return s.last(std::min(length, s.size()));
}

QString Mid(const QString& s, qsizetype start) {
    RequirePosition(start);
    if (start > s.size()) return QString();
    // Position 1 is index 0: Mid("abcd", 3) slices from index 2 and gives "cd".
    return s.sliced(start - 1);
}

QString Mid(const QString& s, qsizetype start, qsizetype length) {
    RequirePosition(start);
    RequireNonNegative(length);
    if (start > s.size()) return QString();
    // The length is clipped to what remains: Mid("abcd", 3, 10) takes min(10, 4 - 2) = 2 units,
    // "cd".
    return s.sliced(start - 1, std::min(length, s.size() - (start - 1)));
}

qsizetype InStr(const QString& haystack, const QString& needle) { return InStr(1, haystack, needle); }

qsizetype InStr(qsizetype start, const QString& haystack, const QString& needle) {
    RequirePosition(start);
    // Tested first, so an empty needle in an empty haystack also gives 0.
    if (haystack.isEmpty()) return 0;
    // An empty needle matches just after the last unit too: InStr(4, "abc", "") gives 4, while
    // start 5 gives 0.
    if (needle.isEmpty()) return start <= haystack.size() + 1 ? start : 0;
    if (start > haystack.size()) return 0;
    const qsizetype at = haystack.indexOf(needle, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(const QString& haystack, const QString& needle, qsizetype start) {
    // -1 is the only value below 1 that is allowed; it stands for the whole text.
    if (start == 0 || start < -1) throw StringArgumentError("Invalid procedure call: position below 1");
    if (haystack.isEmpty()) return 0;
    if (start == -1) start = haystack.size();
    if (start > haystack.size()) return 0;
    if (needle.isEmpty()) return start;
    // A needle longer than the allowed prefix cannot fit, and it would give lastIndexOf a negative
    // start, which Qt counts from the end.
    if (needle.size() > start) return 0;
    // Searching back from index start - needle size keeps the match inside the first start units:
    // InStrRev("abcabc", "bc", 4) searches from index 2, finds index 1 and returns 2.
    const qsizetype at = haystack.lastIndexOf(needle, start - needle.size(), Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

// A text without blanks to cut is handed back shared, not copied: a tool trims every text it
// rewrites.
QString LTrim(const QString& s) {
    const QStringView kept = LTrimView(s);
    // Equal sizes mean that no space was cut, so s itself is returned; otherwise the kept units
    // are the last ones of s.
    return kept.size() == s.size() ? s : s.last(kept.size());
}

QString RTrim(const QString& s) {
    const QStringView kept = RTrimView(s);
    return kept.size() == s.size() ? s : s.first(kept.size());
}

QString Trim(const QString& s) {
    const QStringView kept = TrimView(s);
    // Trim can cut at both ends, so the kept units are copied out of the view instead.
    return kept.size() == s.size() ? s : kept.toString();
}

QStringView LTrimView(QStringView s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.sliced(i);
}

QStringView RTrimView(QStringView s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.first(n);
}

QStringView TrimView(QStringView s) { return LTrimView(RTrimView(s)); }

QString Replace(const QString& s, const QString& find, const QString& replaceWith, qsizetype start, qsizetype count) {
    RequirePosition(start);
    if (count < -1) throw StringArgumentError("Invalid procedure call: count below -1");
    if (start > s.size()) return QString();
    // Units before start are dropped before searching, so matches count only from there:
    // Replace("aXbX", "X", "-", 3) works on "bX" and gives "b-".
    const QString rest = s.sliced(start - 1);
    // An empty find would match at the same index forever, because from would never advance.
    if (find.isEmpty() || count == 0) return rest;
    QString out;
    out.reserve(rest.size());
    qsizetype from = 0;
    qsizetype done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0) break;
        out += QStringView(rest).sliced(from, at - from);
        out += replaceWith;
        // Resuming after the whole match keeps matches from overlapping: "aaa" with find "aa" is
        // replaced once, and the last "a" stays.
        from = at + find.size();
        ++done;
    }
    out += QStringView(rest).sliced(from);
    return out;
}

QString UCase(const QString& s) {
    QString out = s;
    // Each unit maps to exactly one unit, which keeps the length unchanged.
    for (QChar& c : out) c = c.toUpper();
    return out;
}

QString LCase(const QString& s) {
    QString out = s;
    for (QChar& c : out) c = c.toLower();
    return out;
}

}  // namespace host
