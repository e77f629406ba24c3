#pragma once

// The host's failures in the palette's words. The host describes a failure in its own
// language; what a user can cause (no drawing open, a locked layer, a pick of empty space, an
// object gone) is told in Korean as the rest of the palette, and the rest by its kind with the
// host's own description kept beside it for whoever looks into it.

#include "platform/cad/Error.h"

#include <QString>

namespace forms {

// Escape, and Enter with nothing given where a point, a distance, an angle or an object is
// asked: the user ended the question, nothing failed.
bool IsAnEmptyAnswer(cad::ErrorKind kind) noexcept;

// The failure as the palette says it (without the "AutoCAD 오류: " in front).
QString HostFailureInWords(const cad::Error& failure);

}  // namespace forms
