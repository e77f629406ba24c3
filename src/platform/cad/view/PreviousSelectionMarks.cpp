/*
 * Returns the marks when any exist, nothing while a pending object selection has none yet, and
 * otherwise the document's previous selection.
 */
#include "platform/cad/view/PreviousSelectionMarks.h"

#include "platform/cad/memory/MemoryDocument.h"

namespace cad::view {

std::vector<EntityPtr> highlightedEntities(const memory::MemoryDocument& doc, const InputRequest* pending,
                                           std::vector<EntityPtr> marks) {
    if (!marks.empty()) return marks;
    if (pending != nullptr && pending->kind == InputRequest::Kind::SelectObjects) return marks;
    return doc.previousSelection();
}

}  // namespace cad::view
