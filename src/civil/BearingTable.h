#pragma once

// The bearing coordinate table: the picked bearing centres of two rows listed with "X" (the
// drawing's y, northing) and "Y" (the drawing's x), the distance of each second-row bearing to
// its partner in the first row, and a warning colour on rows whose direction changed.

#include "platform/cad/Point3.h"

#include <QString>

#include <optional>
#include <vector>

namespace civil {

struct BearingText {
    QString text;
    cad::Point3 at;
    int color = 7;
    bool operator==(const BearingText&) const = default;
};

struct BearingRow {
    BearingText northing;  // under "X"
    BearingText easting;   // under "Y"
    std::optional<BearingText> distance;
};

struct BearingTablePlan {
    std::vector<BearingRow> rows;
    std::vector<BearingText> headers;  // "X", "Y", "Distance"
    cad::Point3 markerCenter;
    double markerRadius = 0;
};

struct BearingSettings {
    double textHeight = 0.25;
    double rowRatio = 2.6;     // row pitch = text height x this
    double columnRatio = 1.2;  // column step = first text width x this
    QString pattern = QStringLiteral("0.000");
};

// The text of the first table row's first column, whose width sets the column step.
QString FirstNorthingText(const std::vector<cad::Point3>& bearings, const QString& pattern);

// `bearings` are the picks 1..n in order; `table` the table point; `firstWidth` the width of
// the first row's first text as drawn.
BearingTablePlan PlanBearingTable(const std::vector<cad::Point3>& bearings, const cad::Point3& table,
                                  const BearingSettings& settings, double firstWidth);

}  // namespace civil
