/*
 * Keeps a drawing's dash patterns, pattern figures and layer linetypes in hashes keyed by
 * case-folded names, and reads a linetype's text and shape figures from its groups. Looking up a
 * name that is not there gives a shared static empty list, or CONTINUOUS for a layer.
 */
#include "platform/cad/memory/LinetypeTable.h"

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <cmath>

namespace cad::memory {

namespace {
// Leading and trailing spaces are ignored; text that does not parse, or parses to infinity or NaN,
// gives the fallback.
double figureNumber(const dxf::DxfGroup& group, double otherwise) {
    bool ok = false;
    const double value = group.value.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : otherwise;
}
}  // namespace

std::vector<LinetypeFigure> linetypeFiguresOf(const std::vector<dxf::DxfGroup>& elements) {
    std::vector<LinetypeFigure> figures;
    // Counts the 49 groups seen so far, so the count minus one is the element a figure follows.
    int lengths = 0;
    bool open = false;  // a figure stands after the current length
    for (const dxf::DxfGroup& group : elements) {
        if (group.code == 49) {
            ++lengths;
            open = false;
            continue;
        }
        if (group.code == 74) {
            const int kind = static_cast<int>(figureNumber(group, 0.0));
            // Bit 2 marks a text and bit 4 a shape; a 74 before any 49, or with neither bit, opens
            // nothing. For 49, 49, 74=3 the figure follows element 1 and is a text placed
            // absolutely.
            open = lengths > 0 && (kind & (2 | 4)) != 0;
            if (!open) continue;
            LinetypeFigure figure;
            figure.element = static_cast<std::size_t>(lengths - 1);
            figure.text = (kind & 2) != 0;
            figure.absolute = (kind & 1) != 0;
            figures.push_back(figure);
            continue;
        }
        // Groups before the first figure, after a 74 that opened none, or after the next 49 are
        // skipped.
        if (!open) continue;
        LinetypeFigure& figure = figures.back();
        switch (group.code) {
        case 9: figure.string = group.value; break;
        case 340: figure.style = group.value; break;
        case 46: figure.scale = figureNumber(group, 1.0); break;
        case 50: figure.rotation = figureNumber(group, 0.0); break;
        case 44: figure.x = figureNumber(group, 0.0); break;
        case 45: figure.y = figureNumber(group, 0.0); break;
        default: break;
        }
    }
    return figures;
}

void LinetypeTable::setPattern(const QString& linetype, std::vector<double> pattern) {
    // Case folding lets "Dashed" and "DASHED" name one entry; a second set replaces the first.
    patterns_.insert(linetype.toCaseFolded(), std::move(pattern));
}

const std::vector<double>& LinetypeTable::pattern(const QString& linetype) const {
    static const std::vector<double> continuous;
    const auto it = patterns_.constFind(linetype.toCaseFolded());
    return it == patterns_.constEnd() ? continuous : *it;
}

void LinetypeTable::setFigures(const QString& linetype, std::vector<LinetypeFigure> figures) {
    // An empty list removes the entry, so figures() gives the shared empty list for it.
    if (figures.empty())
        figures_.remove(linetype.toCaseFolded());
    else
        figures_.insert(linetype.toCaseFolded(), std::move(figures));
}

const std::vector<LinetypeFigure>& LinetypeTable::figures(const QString& linetype) const {
    static const std::vector<LinetypeFigure> none;
    const auto it = figures_.constFind(linetype.toCaseFolded());
    return it == figures_.constEnd() ? none : *it;
}

void LinetypeTable::setLayerLinetype(const QString& layer, const QString& linetype) {
    layers_.insert(layer.toCaseFolded(), linetype);
}

QString LinetypeTable::layerLinetype(const QString& layer) const {
    // A layer never set reads as CONTINUOUS.
    return layers_.value(layer.toCaseFolded(), QStringLiteral("CONTINUOUS"));
}

void LinetypeTable::clear() {
    patterns_.clear();
    figures_.clear();
    layers_.clear();
}

}  // namespace cad::memory
