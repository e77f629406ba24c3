#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/geometry/Shape.h"

#include <optional>

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

// Distance in XY from the point to the nearest part of the shape (0 inside a filled region).
double distanceTo(const geometry::Shape& shape, const Point3& point);

// Is the entity drawn: visible, on a layer that is on and not frozen.
bool isDrawn(memory::MemoryDocument& document, const Entity& entity);

// The drawn model-space entity nearest to the point within `aperture` (drawing units); among
// equally near ones the last in drawing order. Null when nothing drawn lies that near.
EntityPtr nearestEntity(memory::MemoryDocument& document, const Point3& point, double aperture);

// A point of the running object snaps: ends and middles of straight and curved pieces,
// centres of circles and arcs.
struct SnapPoint {
    enum class Kind { End, Middle, Center };
    Kind kind = Kind::End;
    Point3 at;
};

// OSMODE bits the view follows; while 16384 is set running snaps are off.
inline constexpr int kSnapEnd = 1;
inline constexpr int kSnapMiddle = 2;
inline constexpr int kSnapCenter = 4;
inline constexpr int kSnapSuspended = 16384;

// The snap point of the kinds `osmode` asks for nearest to `near` within `aperture`, if any.
std::optional<SnapPoint> findSnap(memory::MemoryDocument& document, const Point3& near, double aperture, int osmode);

}  // namespace cad::view
