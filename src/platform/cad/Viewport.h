#pragma once

#include "platform/cad/Point3.h"

namespace cad {

// The active viewport of a drawing.
class Viewport {
public:
    virtual ~Viewport() = default;

    // The form of the zoom below release 15; same effect as Application::ZoomWindow.
    virtual void ZoomWindow(const Point3& lowerLeft, const Point3& upperRight) = 0;
};

}  // namespace cad
