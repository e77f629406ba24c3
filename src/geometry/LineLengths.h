#pragma once

// Line lengths as the line-length tool writes them: every length is handled as the text its
// pattern gives, so a total equals the sum of the labels a user sees.

#include "platform/cad/Point3.h"

#include <QString>

#include <optional>

namespace geometry {

enum class LabelSide { Upper, Lower, Left, Right };

// The length text of a line. Below release 15 the plan distance (Z ignored) goes through its
// plain decimal text; from 15 on the length in space goes to the pattern directly.
QString LineLengthText(const cad::Point3& start, const cad::Point3& end, double spaceLength, double release,
                       const QString& pattern);

// The end of the line that carries its label: the start, or the end when it lies further to
// the chosen side (equal coordinates keep the start).
cad::Point3 LengthLabelPoint(const cad::Point3& start, const cad::Point3& end, LabelSide side);

// A length text read as a number, thousands separators ignored. A text the pattern wrote as
// nothing (a length under its smallest digit), or with characters of a pattern's own,
// counts as 0.
float LengthValue(const QString& lengthText);

// Sum, average and range of the lengths as written.
class LengthTally {
public:
    void Add(const QString& lengthText);
    int Count() const { return count_; }
    float Total() const { return total_; }
    // The range starts from the first length, so lengths of any size take part.
    float Smallest() const { return smallest_; }
    float Largest() const { return largest_; }

    // The total (or the average over every line added) as the pattern writes it, read back.
    float RoundedTotal(const QString& pattern) const;
    float RoundedAverage(const QString& pattern) const;
    // "prefix N~M" and "AVG.=(N+M)/2".
    QString RangeText(const QString& prefix, const QString& pattern) const;
    QString RangeMeanText(const QString& pattern) const;

private:
    int count_ = 0;
    float total_ = 0;
    float smallest_ = 0;
    float largest_ = 0;
};

// The text an existing result text becomes: through its first "=" kept when equals
// detection is on and it has one, else the prefix; then the value by the pattern.
QString RewrittenResultText(const QString& old, bool keepThroughEquals, const QString& prefix, float value,
                            const QString& pattern);

}  // namespace geometry
