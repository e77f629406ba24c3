#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace cad::dxf {
struct DxfGroup;
}

namespace cad::memory {

// A text or a shape that stands in a linetype's pattern, as the file gives it.
struct LinetypeFigure {
    std::size_t element = 0;  // the pattern's element it follows: it stands at that element's end
    bool text = false;        // a text; else a shape from a shape file
    QString string;           // the text
    QString style;            // the text style (of a shape: the shape file's entry)
    double scale = 1.0;       // the height: the style's times this, or this where the style has none
    double rotation = 0.0;    // radians, from the line's direction, or from the X axis where absolute
    bool absolute = false;
    double x = 0.0, y = 0.0;  // moved along the line and across it
};

// The texts and shapes of a linetype's pattern from the groups that follow its first length
// (49 a length, 74 what stands after it, 75 shape number, 340 style, 46 scale, 50 rotation,
// 44 and 45 offsets, 9 the text).
std::vector<LinetypeFigure> linetypeFiguresOf(const std::vector<dxf::DxfGroup>& elements);

// The dash patterns of a drawing's linetypes and the linetypes its layers draw in, as the
// drawing's file gave them, for the window to draw lines as their authors drew them. Names are
// matched without regard to case.
class LinetypeTable {
public:
    // Dash (+), gap (-) and dot (0) lengths in drawing units; empty for a continuous line.
    void setPattern(const QString& linetype, std::vector<double> pattern);
    const std::vector<double>& pattern(const QString& linetype) const;
    // Texts and shapes in the pattern; none for most.
    void setFigures(const QString& linetype, std::vector<LinetypeFigure> figures);
    const std::vector<LinetypeFigure>& figures(const QString& linetype) const;

    void setLayerLinetype(const QString& layer, const QString& linetype);
    // "CONTINUOUS" for a layer the file gave no linetype.
    QString layerLinetype(const QString& layer) const;

    void clear();

private:
    QHash<QString, std::vector<double>> patterns_;  // by case-folded name
    QHash<QString, std::vector<LinetypeFigure>> figures_;
    QHash<QString, QString> layers_;                // by case-folded layer name
};

}  // namespace cad::memory
