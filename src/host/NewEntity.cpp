#include "host/NewEntity.h"

namespace host {

void EraseQuietly(const cad::EntityPtr& entity) noexcept {
    if (!entity) return;
    try {
        if (!entity->isErased()) entity->Erase();
    } catch (...) {
        // Nothing more can be done for it here.
    }
}

}  // namespace host
