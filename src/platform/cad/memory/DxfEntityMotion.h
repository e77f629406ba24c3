#pragma once

// The file's form of an entity, moved and turned as Move and Rotate moved and turned the
// host's entity. Saving that form rather than the host's own keeps what only the file knows
// (the first point of a justified text, curved hatch edges, a Z scale of 0, the groups of an
// image or of a kind the host does not model) where the entity now stands.

#include "platform/cad/geometry/Motion.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <optional>

namespace cad::memory {

// A dimension's graphics block is left out (the save draws it anew). nullopt: a kind whose
// groups are not known well enough to move.
std::optional<dxf::DxfEntity> movedForm(const dxf::DxfEntity& file, const geometry::Motion& motion);

// Whether the host can move, and turn, an entity of a kind it does not model (by its DXF
// type, any case): the kinds whose groups movedForm knows. Move and Rotate refuse the others,
// so that nothing is drawn in one place and saved in another.
bool unknownKindMoves(const QString& type);
bool unknownKindTurns(const QString& type);

}  // namespace cad::memory
