#pragma once

// An entity a tool has just added is either finished or gone: when one of its property writes
// fails, it is erased before the failure goes on, so the drawing never keeps a half-made entity
// (a text without its layer, colour, style or alignment).

#include "platform/cad/Entity.h"

#include <memory>
#include <utility>

namespace host {

// Erases `entity`, keeping quiet when the host refuses that too: the failure that made the
// caller erase it is the one to report.
void EraseQuietly(const cad::EntityPtr& entity) noexcept;

// Runs `finish(*added)`; when it throws, erases `added` and lets the failure pass.
template <typename E, typename Finish>
std::shared_ptr<E> Finished(std::shared_ptr<E> added, Finish&& finish) {
    try {
        std::forward<Finish>(finish)(*added);
    } catch (...) {
        EraseQuietly(added);
        throw;
    }
    return added;
}

}  // namespace host
