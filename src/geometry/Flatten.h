#pragma once

// Flattening an entity onto Z = 0 member by member: start and end point, centre, elevation,
// insertion point, and the coordinates of polylines of triples. Each member the entity lacks
// (found by a cheap probe, not by a failed call) is passed over; so is each member the host
// fails to read or refuses to take back, and that failure is handed back so that the user can
// be told.

#include "platform/cad/Entity.h"

#include <QString>

#include <exception>

namespace geometry {

// `className` is the entity's class name as the release reads it. Returns the first failure
// of a member that was passed over (null when the entity was flattened whole). A host that is
// gone ends the flattening with its failure.
std::exception_ptr FlattenToZeroZ(const cad::EntityPtr& entity, const QString& className);

}  // namespace geometry
