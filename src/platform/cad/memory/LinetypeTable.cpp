#include "platform/cad/memory/LinetypeTable.h"

namespace cad::memory {

void LinetypeTable::setPattern(const QString& linetype, std::vector<double> pattern) {
    patterns_.insert(linetype.toCaseFolded(), std::move(pattern));
}

const std::vector<double>& LinetypeTable::pattern(const QString& linetype) const {
    static const std::vector<double> continuous;
    const auto it = patterns_.constFind(linetype.toCaseFolded());
    return it == patterns_.constEnd() ? continuous : *it;
}

void LinetypeTable::setLayerLinetype(const QString& layer, const QString& linetype) {
    layers_.insert(layer.toCaseFolded(), linetype);
}

QString LinetypeTable::layerLinetype(const QString& layer) const {
    return layers_.value(layer.toCaseFolded(), QStringLiteral("CONTINUOUS"));
}

void LinetypeTable::clear() {
    patterns_.clear();
    layers_.clear();
}

}  // namespace cad::memory
