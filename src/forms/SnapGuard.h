#pragma once

// Running object snaps are suspended while a tool picks points or draws: OSMODE gets bit
// 16384 (snaps off). The value found before is put back at the end and on every failure
// path, so snaps that the user had suspended stay suspended and active ones come back.

#include "platform/cad/Document.h"

#include <cstdint>

namespace forms {

inline constexpr std::int16_t SnapsOffBit = 16384;

class SnapGuard {
public:
    // Saves the drawing's OSMODE and sets the snaps-off bit. Failures pass to the caller.
    explicit SnapGuard(cad::DocumentPtr document);
    // Puts the saved value back if Restore has not; failures are ignored here.
    ~SnapGuard();
    SnapGuard(const SnapGuard&) = delete;
    SnapGuard& operator=(const SnapGuard&) = delete;

    // Puts the saved value back (once). Failures pass to the caller.
    void Restore();
    std::int16_t Saved() const { return saved_; }

private:
    cad::DocumentPtr document_;
    std::int16_t saved_ = 0;
    bool restored_ = false;
};

}  // namespace forms
