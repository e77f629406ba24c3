/*
 * Turns picked bearing centres into the texts of the coordinate table. The headers sit on the
 * table point's line, with one row per pick, each a row pitch lower than the one before. A
 * distance column is filled for the second half of the picks.
 */
#include "civil/BearingTable.h"

#include "host/NumberText.h"

#include <cmath>

namespace civil {

QString FirstNorthingText(const std::vector<cad::Point3>& bearings, const QString& pattern) {
    // An empty list gives an empty text.
    return bearings.empty() ? QString() : host::FormatByPattern(bearings.front().y, pattern);
}

BearingTablePlan PlanBearingTable(const std::vector<cad::Point3>& bearings, const cad::Point3& table,
                                  const BearingSettings& settings, double firstWidth) {
    BearingTablePlan plan;
    const int n = static_cast<int>(bearings.size());
    // Element 0 is never picked and stays at the origin, as the rows of short counts use it.
    std::vector<double> X(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<double> Y(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        X[static_cast<std::size_t>(i)] = bearings[static_cast<std::size_t>(i - 1)].x;
        Y[static_cast<std::size_t>(i)] = bearings[static_cast<std::size_t>(i - 1)].y;
    }
    // Half the count, rounded half to even: n = 5 gives h = 2 and n = 7 gives h = 4. The colour
    // check below works in runs of h rows.
    const int h = host::RoundHalfEven<std::int32_t>(n / 2.0);
    const double half = n / 2.0;
    const double pitch = settings.textHeight * settings.rowRatio;
    // The defaults give a row pitch of 0.25 × 2.6 = 0.65. The column step is 1.2 times the width
    // of the first drawn text.
    const double c = settings.columnRatio * firstWidth;
    const double pi = 4 * std::atan(1.0);
    const QString fourDecimals = QStringLiteral("0.0000");
    double previous = 0;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double y = table.y - i * pitch;
        BearingRow row;
        row.northing = {host::FormatByPattern(Y[at], settings.pattern), {table.x, y, 0}, 7};
        row.easting = {host::FormatByPattern(X[at], settings.pattern), {table.x + c, y, 0}, 7};
        // Rows where r is 1 (rows 1, h+1, 2h+1 ...) skip the angle. Rows where r is 2 take the
        // angle but are never coloured. Every other row turns colour 6 when its angle to the
        // previous pick differs, at four decimals, from the last angle taken. When h is 0, r is
        // always 0.
        const int r = h > 0 ? i % h : 0;
        if (r != 1) {
            const double dx = X[at] - X[at - 1];
            const double dy = Y[at] - Y[at - 1];
            // The arctangent of the slope in degrees, within -90..90; a vertical step counts as 0.
            const double a = dx == 0 ? 0 : std::atan(dy / dx) * 180 / pi;
            if (r != 2 && host::FormatByPattern(previous, fourDecimals) != host::FormatByPattern(a, fourDecimals)) {
                row.northing.color = 6;
                row.easting.color = 6;
            }
            previous = a;
        }
        if (i > half) {
            // Rows past the half measure to pick round(i − half). For n = 6, rows 4, 5 and 6 pair
            // with picks 1, 2 and 3. For n = 5, rows 3, 4 and 5 pair with picks 0, 2 and 2, since
            // the rounding is half to even.
            const auto j = static_cast<std::size_t>(host::RoundHalfEven<std::int32_t>(i - half));
            const double d = std::hypot(X[at] - X[j], Y[at] - Y[j]);
            row.distance = BearingText{host::FormatByPattern(d, settings.pattern), {table.x + 2 * c, y, 0}, 2};
        }
        plan.rows.push_back(row);
    }
    plan.headers = {{QStringLiteral("X"), {table.x, table.y, 0}, 3},
                    {QStringLiteral("Y"), {table.x + c, table.y, 0}, 3},
                    {QStringLiteral("Distance"), {table.x + 2 * c, table.y, 0}, 3}};
    // The marker sits one text height left of the table point and one pitch above it, and its
    // radius is half a text height.
    plan.markerCenter = {table.x - settings.textHeight, table.y + pitch, table.z};
    plan.markerRadius = settings.textHeight / 2;
    return plan;
}

}  // namespace civil
