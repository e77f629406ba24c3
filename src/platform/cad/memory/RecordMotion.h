#pragma once

// An entity's records as its file holds them, moved and turned as Move and Rotate moved and
// turned the host's entity: every group that stands for a place, a direction or an angle
// follows, whether the host models it or not (a hatch's seed points, a multileader's context,
// world points in extended data), and every other group keeps its bytes.

#include "platform/cad/geometry/Motion.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"

#include <vector>

namespace cad::memory {

// `records`: the entity's record, then those it owns (vertices, attributes, their end).
// False for a kind whose groups are not known well enough to move: nothing is changed then.
bool moveRecords(std::vector<dxf::KeptRecord>& records, const geometry::Motion& motion);

// Whether an entity of this DXF type (any case) can follow a move, and a turn, in its file
// form.
bool recordKindMoves(const QString& type);
bool recordKindTurns(const QString& type);

}  // namespace cad::memory
