#pragma once

// Text operations with the positions and edge rules the tools are written around:
// positions count UTF-16 units from 1, a position past the end gives an empty result
// rather than a failure, and comparisons are exact and case-sensitive.

#include <QString>

#include <stdexcept>

namespace host {

// A position below 1, a negative length or a count below -1: the call is meaningless and
// fails rather than guess what the caller meant.
class StringArgumentError : public std::invalid_argument {
public:
    explicit StringArgumentError(const char* what) : std::invalid_argument(what) {}
};

qsizetype Len(const QString& s);

// The first / last `length` units; the whole text when it is shorter. Throws
// StringArgumentError for a negative length.
QString Left(const QString& s, qsizetype length);
QString Right(const QString& s, qsizetype length);

// From position `start` (1 = first unit) to the end, or at most `length` units. A start
// past the end gives an empty text. Throws StringArgumentError for start < 1 or length < 0.
QString Mid(const QString& s, qsizetype start);
QString Mid(const QString& s, qsizetype start, qsizetype length);

// Position (from 1) of the first `needle` in `haystack` at or after `start`, 0 when there
// is none. An empty haystack gives 0; an empty needle gives `start` when start <= Len + 1,
// else 0. Throws StringArgumentError for start < 1.
qsizetype InStr(const QString& haystack, const QString& needle);
qsizetype InStr(qsizetype start, const QString& haystack, const QString& needle);

// Position (from 1) of the last `needle` that lies entirely within the first `start` units
// (start = -1: the whole text), 0 when there is none. An empty haystack gives 0; an empty
// needle gives `start` (Len for -1); start > Len gives 0. Throws StringArgumentError for
// start = 0 or start < -1.
qsizetype InStrRev(const QString& haystack, const QString& needle, qsizetype start = -1);

// Spaces (U+0020) only removed, at the start, the end or both: tabs, line ends and other
// blanks stay.
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Trim(const QString& s);
// What LTrim, RTrim and Trim keep, as views into `s`: for a tool that only reads the trimmed
// text or builds a new one from it.
QStringView LTrimView(QStringView s);
QStringView RTrimView(QStringView s);
QStringView TrimView(QStringView s);

// Every `find` (or the first `count`; -1 = all) in `s` replaced by `replaceWith`, searching
// left to right without overlap. The result starts at position `start`: the units before it
// are dropped (callers that want them keep Left(s, start - 1) themselves). An empty `find` or a count of 0 returns the text
// from `start` unchanged; start past the end gives an empty text. Throws StringArgumentError
// for start < 1 or count < -1.
QString Replace(const QString& s, const QString& find, const QString& replaceWith, qsizetype start = 1,
                qsizetype count = -1);

// Upper / lower case, unit by unit, so the length never changes.
QString UCase(const QString& s);
QString LCase(const QString& s);

}  // namespace host
