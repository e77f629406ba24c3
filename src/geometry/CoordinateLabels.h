#pragma once

// The texts and places of one point's coordinate labels, and the lines they make in the
// text list window.

#include "platform/cad/Point3.h"

#include <QString>

#include <array>

namespace geometry {

struct CoordinateStyle {
    QString pattern = QStringLiteral("0.000");  // FormatByPattern's picture, used unchanged
    bool sap = false;                           // "X=..  Y=0  Z=.." in one text
    bool withZ = false;
    bool swap = false;  // the first text reads Y, the second X
    QString prefixX = QStringLiteral("X:");
    QString prefixY = QStringLiteral("Y:");
    QString prefixZ = QStringLiteral("Z:");
};

struct CoordinateTexts {
    QString first, second, third;
};

CoordinateTexts CoordinateLabelTexts(const cad::Point3& v, const CoordinateStyle& style);

// P1, P2, P3: the point moved by (dx, dy), then 1.5 and 3 heights lower; X and Y as picked,
// also when the texts are swapped.
std::array<cad::Point3, 3> CoordinateLabelPoints(const cad::Point3& v, double height, double dx, double dy);

// The lines one point appends to the text list window, each ending in CR LF.
QString TextListEntry(const CoordinateTexts& texts, bool sap, bool withZ);

}  // namespace geometry
