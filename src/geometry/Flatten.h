#pragma once

// Flattening an entity onto Z = 0 member by member: start and end point, centre, elevation,
// insertion point, and the coordinates of polylines of triples. Each member the entity lacks
// (found by a cheap probe, not by a failed call) or refuses to take back is passed over.

#include "platform/cad/Entity.h"

#include <QString>

namespace geometry {

// `className` is the entity's class name as the release reads it.
void FlattenToZeroZ(const cad::EntityPtr& entity, const QString& className);

}  // namespace geometry
