/*
 * Turns line geometry into the length text the line-length tool writes, picks the end that carries
 * a label, and gathers lengths that are read back from that text. LineLengthText makes the text,
 * LengthValue reads it as a number, and LengthTally adds those numbers, so its results follow the
 * labels as written rather than the raw lengths. The tally's rounded results go through the
 * pattern once more and are read back.
 */
#include "geometry/LineLengths.h"

#include "host/NumberText.h"

#include <cmath>

namespace geometry {

QString LineLengthText(const cad::Point3& start, const cad::Point3& end, double spaceLength, double release,
                       const QString& pattern) {
    // From release 15 the caller's space length is used as it is, and the two points are not read.
    if (release >= 15) return host::FormatByPattern(spaceLength, pattern);
    // Example: start (0,0,5) and end (3,4,9) give a plan length of 5. Its general text "5" then
    // goes to the pattern.
    const double plan = std::sqrt((end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y));
    return host::FormatByPattern(host::FormatGeneral(plan), pattern);
}

cad::Point3 LengthLabelPoint(const cad::Point3& start, const cad::Point3& end, LabelSide side) {
    switch (side) {
    // Each case compares one coordinate, so a tie falls to the second choice and returns start.
    case LabelSide::Upper: return start.y < end.y ? end : start;
    case LabelSide::Lower: return start.y > end.y ? end : start;
    case LabelSide::Left: return start.x > end.x ? end : start;
    case LabelSide::Right: return start.x < end.x ? end : start;
    }
    return start;
}

float LengthValue(const QString& lengthText) {
    try {
        return host::ParseNumberStrict<float>(lengthText);
    } catch (const host::NumberError&) {
        return 0;  // written as nothing, or by a pattern with characters of its own
    }
}

void LengthTally::Add(const QString& lengthText) {
    const float x = LengthValue(lengthText);
    total_ += x;
    // Checking count_ == 0 lets the first length set both bounds, whatever its sign. Example: "12"
    // then "7" gives smallest 7 and largest 12.
    if (count_ == 0 || x > largest_) largest_ = x;
    if (count_ == 0 || x < smallest_) smallest_ = x;
    ++count_;
}

float LengthTally::RoundedTotal(const QString& pattern) const {
    // The total is written by the pattern and read back, so it matches a label showing that total.
    return LengthValue(host::FormatByPattern(total_, pattern));
}

float LengthTally::RoundedAverage(const QString& pattern) const {
    // An empty tally returns 0 instead of dividing by zero.
    if (count_ == 0) return 0;
    return LengthValue(host::FormatByPattern(total_ / static_cast<float>(count_), pattern));
}

QString LengthTally::RangeText(const QString& prefix, const QString& pattern) const {
    return prefix + host::FormatByPattern(smallest_, pattern) + QStringLiteral("~") +
           host::FormatByPattern(largest_, pattern);
}

QString LengthTally::RangeMeanText(const QString& pattern) const {
    // This is the middle of the range, not the mean of all lengths. Example: lengths 2, 3 and 10
    // give 6.
    const float mean = (smallest_ + largest_) / 2.0f;
    return QStringLiteral("AVG.=") + host::FormatByPattern(mean, pattern);
}

QString RewrittenResultText(const QString& old, bool keepThroughEquals, const QString& prefix, float value,
                            const QString& pattern) {
    // indexOf returns -1 when there is no "=", so k is 0 and the test k > 0 means one was found.
    // Example: old "L=12" with keeping on gives the head "L=".
    const qsizetype k = old.indexOf(QLatin1Char('=')) + 1;
    const QString head = keepThroughEquals && k > 0 ? old.left(k) : prefix;
    return head + host::FormatByPattern(value, pattern);
}

}  // namespace geometry
