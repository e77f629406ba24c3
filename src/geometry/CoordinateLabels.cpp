/*
 * Formats one point's coordinates through the host's number text helpers. It places them as three
 * rows, each 1.5 text heights below the last, and joins them into one text-list line.
 */
#include "geometry/CoordinateLabels.h"

#include "host/NumberText.h"

namespace geometry {

namespace {
const QString LineEnd = QStringLiteral("\r\n");
const QString TwoTabs = QStringLiteral("\t\t");
}  // namespace

CoordinateTexts CoordinateLabelTexts(const cad::Point3& v, const CoordinateStyle& style) {
    // Swapping only changes which of X and Y the first two texts read; Z always goes to the third.
    CoordinateTexts texts{host::FormatGeneral(style.swap ? v.y : v.x), host::FormatGeneral(style.swap ? v.x : v.y),
                          host::FormatGeneral(v.z)};
    const QString& p = style.pattern;
    if (!style.sap) {
        texts.first = style.prefixX + host::FormatByPattern(texts.first, p);
        texts.second = style.prefixY + host::FormatByPattern(texts.second, p);
        texts.third = style.prefixZ + host::FormatByPattern(texts.third, p);
    } else {
        // The one-text form puts the second text after "Z=", with a fixed "Y=0" between, and
        // empties the second text. The third text keeps its plain, unpatterned formatting.
        texts.first = QStringLiteral("X=") + host::FormatByPattern(texts.first, p) + QStringLiteral("  Y=0  Z=") +
                      host::FormatByPattern(texts.second, p);
        texts.second.clear();
    }
    return texts;
}

std::array<cad::Point3, 3> CoordinateLabelPoints(const cad::Point3& v, double height, double dx, double dy) {
    return {cad::Point3{v.x + dx, v.y + dy, v.z}, cad::Point3{v.x + dx, v.y + dy - 1.5 * height, v.z},
            cad::Point3{v.x + dx, v.y + dy - 3 * height, v.z}};
}

QString TextListEntry(const CoordinateTexts& texts, bool sap, bool withZ) {
    QString entry = sap ? texts.first + LineEnd : texts.first + TwoTabs + texts.second;
    entry += withZ ? TwoTabs + texts.third + LineEnd : LineEnd;
    return entry;
}

}  // namespace geometry
