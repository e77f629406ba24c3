#pragma once

// Flood cross-sections read from the spreadsheet: two columns per section (X, Y), one point
// per row down to the first empty X cell, scaled and placed on a base line.

#include <QString>
#include <QStringList>

#include <vector>

namespace civil {

struct FloodColour {
    QString name;
    int color;  // the drawing's colour number
    int red, green, blue;
};
// The eight colours of the colour lists, in list order.
const std::vector<FloodColour>& FloodColours();

// The vertices (x, y pairs) of a section whose cells show `xTexts` and `yTexts`: x = base x +
// X × scale X, y = Y × scale Y + base line.
std::vector<double> FloodSectionVertices(const QStringList& xTexts, const QStringList& yTexts, double baseX,
                                         double baseLine, double scaleX, double scaleY);

}  // namespace civil
