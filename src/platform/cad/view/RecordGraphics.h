#pragma once

#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/view/EntityGraphics.h"

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

// Kinds the host does not model, drawn from the groups of their file's record where they stand
// now: a mesh as the edges of its faces, a multiline as its element lines (with the caps,
// joints and fill its style asks for). False, with nothing appended, for an entity without
// such a record; a record that does not make sense draws what of it does.
bool AppendRecordGraphics(const GenericEntity& entity, const memory::MemoryDocument& document, Graphics& out);

}  // namespace cad::view
