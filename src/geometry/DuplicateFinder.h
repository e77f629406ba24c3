#pragma once

// Which objects of a picked list the duplicate removal erases. The rule: going through the
// list in order, an object that is still there erases every later object that duplicates it;
// an erased object erases nothing. So of each group of duplicates the earliest stays.
//
// Lines duplicate each other when their start points and their end points agree in X and Y
// within 0.00001 (Z is not compared; a reversed line is no duplicate). Circles duplicate
// each other when their centres lie at most the given distance apart in plan.
//
// The indexed finders look pairs up in a hash grid over the quantised points, so their cost
// grows with the number of objects; the pairwise scans compare every pair that the rule meets
// (each pair once, erased objects skipped), and give the same answer.

#include "platform/cad/Point3.h"

#include <vector>

namespace geometry {

inline constexpr double LineTolerance = 0.00001;

struct LineEnds {
    cad::Point3 start, end;
};

bool IsDuplicateLine(const LineEnds& a, const LineEnds& b);
bool IsDuplicateCircle(const cad::Point3& a, const cad::Point3& b, double distance);

// erased[i] is true for each object the removal erases.
std::vector<bool> FindDuplicateLines(const std::vector<LineEnds>& lines);
std::vector<bool> FindDuplicateCircles(const std::vector<cad::Point3>& centres, double distance);

// The scans of every pair, each at its quickest without an index: what the finders are
// measured and tested against.
std::vector<bool> ScanDuplicateLinesPairwise(const std::vector<LineEnds>& lines);
std::vector<bool> ScanDuplicateCirclesPairwise(const std::vector<cad::Point3>& centres, double distance);

}  // namespace geometry
