#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace cad::memory {

// The dash patterns of a drawing's linetypes and the linetypes its layers draw in, as the
// drawing's file gave them, for the window to draw lines as their authors drew them. Names are
// matched without regard to case.
class LinetypeTable {
public:
    // Dash (+), gap (-) and dot (0) lengths in drawing units; empty for a continuous line.
    void setPattern(const QString& linetype, std::vector<double> pattern);
    const std::vector<double>& pattern(const QString& linetype) const;

    void setLayerLinetype(const QString& layer, const QString& linetype);
    // "CONTINUOUS" for a layer the file gave no linetype.
    QString layerLinetype(const QString& layer) const;

    void clear();

private:
    QHash<QString, std::vector<double>> patterns_;  // by case-folded name
    QHash<QString, QString> layers_;                // by case-folded layer name
};

}  // namespace cad::memory
