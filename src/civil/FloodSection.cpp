/*
 * Holds the fixed list of eight named colours with their drawing colour numbers and RGB values. It
 * also turns one section's cell texts into a flat list of x, y vertex pairs, one pair per X text.
 */
#include "civil/FloodSection.h"

#include "host/NumberText.h"

namespace civil {

const std::vector<FloodColour>& FloodColours() {
    // Built once, on the first call, and shared by every later caller.
    static const std::vector<FloodColour> colours = {
        {QStringLiteral("Red"), 1, 255, 0, 0},       {QStringLiteral("Yellow"), 2, 255, 255, 0},
        {QStringLiteral("Green"), 3, 0, 255, 0},     {QStringLiteral("Cyan"), 4, 0, 255, 255},
        {QStringLiteral("Blue"), 5, 0, 0, 255},      {QStringLiteral("Magenta"), 6, 255, 0, 255},
        {QStringLiteral("White"), 7, 255, 255, 255}, {QStringLiteral("Gray"), 8, 128, 128, 128},
    };
    return colours;
}

std::vector<double> FloodSectionVertices(const QStringList& xTexts, const QStringList& yTexts, double baseX,
                                         double baseLine, double scaleX, double scaleY) {
    std::vector<double> vertices;
    for (qsizetype j = 0; j < xTexts.size(); ++j) {
        vertices.push_back(baseX + host::ParseLeadingNumber(xTexts[j]) * scaleX);
        const QString y = j < yTexts.size() ? yTexts[j] : QString();
        vertices.push_back(host::ParseLeadingNumber(y) * scaleY + baseLine);
    }
    return vertices;
}

}  // namespace civil
