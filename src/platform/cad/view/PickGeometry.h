#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/geometry/Shape.h"

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

// The point of the arc's circle at `angle` (radians), and whether that angle lies on the arc.
Point3 pointOnArc(const geometry::Arc& arc, double angle);
bool onArcSweep(const geometry::Arc& arc, double angle);
bool isFullCircle(const geometry::Arc& arc);

// Distance in XY from the point to the nearest part of the shape (0 inside a filled region).
double distanceTo(const geometry::Shape& shape, const Point3& point);

// Is the entity drawn: visible, on a layer that is on and not frozen.
bool isDrawn(memory::MemoryDocument& document, const Entity& entity);

// The drawn model-space entity nearest to the point within `aperture` (drawing units); among
// equally near ones the last in drawing order. Null when nothing drawn lies that near.
EntityPtr nearestEntity(memory::MemoryDocument& document, const Point3& point, double aperture);

}  // namespace cad::view
