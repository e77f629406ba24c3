#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/InputSource.h"

#include <vector>

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

// The entities the drawing view draws highlighted: while objects are being selected, those
// picked so far (`marks`); otherwise the drawing's previous selection, so that a selection a
// tool hands over for the next command ("P" at its object prompt) stays in sight until the
// next selection starts.
std::vector<EntityPtr> highlightedEntities(const memory::MemoryDocument& doc, const InputRequest* pending,
                                           std::vector<EntityPtr> marks);

}  // namespace cad::view
