/*
 * Checks excel::formatNumber against the text a cell shows for a value under a number format. The
 * cases cover General and an empty format, rounding half away from zero from the decimal value,
 * and thousands separators. They also cover optional digits, percent, quoted literals, the first
 * of two sections, and #NUM! for infinity.
 */
#include "platform/excel/NumberFormat.h"

#include <gmock/gmock.h>
#include <limits>

namespace {

TEST(ExcelNumberFormat, WritesNumbersAsTheCellShowsThem) {
    struct Case {
        double value;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {0.1 + 0.2, "General", "0.3"},
        {1.0 / 3, "", "0.333333333333333"},
        {-0.0, "General", "0"},
        {1e20, "General", "1E+20"},
        {123456789012345.0, "General", "123456789012345"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},        // half away from zero
        {2.675, "0.00", "2.68"},  // from the decimal value, not its binary neighbour
        {1234567, "#,##0", "1,234,567"},
        {999.96, "#,##0.0", "1,000.0"},
        {-1250.45, "#,##0.0", "-1,250.5"},
        {0, "#,###", ""},
        {0.4, "#.##", ".4"},
        {0.125, "0%", "13%"},
        {0.5, "0.0#", "0.5"},
        {0.505, "0.0#", "0.51"},
        {-0.04, "0.0", "0.0"},  // no minus sign on a value shown as zero
        {12, "0\" EA\"", "12 EA"},
        {7, "0.00;(0.00)", "7.00"},
        {std::numeric_limits<double>::infinity(), "0", "#NUM!"},
    };
    // Each failure message names the value and format, so the failing row of the table can be
    // found.
    for (const Case& c : cases) {
        EXPECT_EQ(excel::formatNumber(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown))
            << c.value << " with " << c.format;
    }
}

}  // namespace
