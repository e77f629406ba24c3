#pragma once

#include "platform/cad/Point3.h"

#include <optional>

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

// A point an object snap found: where the pick lands, exactly as the drawing holds it.
struct SnapPoint {
    enum class Kind { End, Middle, Center, Node, Quadrant, Intersection, Insertion, Perpendicular, Nearest };
    Kind kind = Kind::End;
    Point3 at;
};

// The snap point of the modes `osmode` asks for (OSMODE bits) nearest to `near` within
// `aperture` (drawing units), among the drawn model-space entities; none while the
// suspending bit is set. Nearest counts only where no other mode finds a point.
// Perpendicular needs the point the request starts from (`base`).
std::optional<SnapPoint> findSnap(memory::MemoryDocument& document, const Point3& near, double aperture, int osmode,
                                  const std::optional<Point3>& base = std::nullopt);

}  // namespace cad::view
