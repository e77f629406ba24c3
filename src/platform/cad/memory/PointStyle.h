#pragma once

namespace cad::dxf {
struct DxfHeader;
}

namespace cad::memory {

class MemoryDocument;
class SystemVariables;

// How a drawing shows its point objects: the figure (PDMODE: 0 a dot, 1 nothing, 2 a cross,
// 3 an x, 4 a tick, plus 32 for a circle round it and 64 for a square) and its size (PDSIZE:
// positive in drawing units, 0 a twentieth of the view's height, negative that many hundredths
// of it).
struct PointStyle {
    int mode = 0;
    double size = 0.0;
};

PointStyle pointStyleOf(const SystemVariables& variables);

// Takes the point style a file's header gives ($PDMODE, $PDSIZE); what it lacks, or gives in
// a form that is not a number, stays as it was.
void readPointStyle(const dxf::DxfHeader& header, MemoryDocument& into);

}  // namespace cad::memory
