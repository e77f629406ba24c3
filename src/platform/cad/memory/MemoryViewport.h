#pragma once

#include "platform/cad/Viewport.h"
#include "platform/cad/memory/DocumentPart.h"

namespace cad::memory {

class MemoryViewport : public Viewport, public DocumentPart {
public:
    explicit MemoryViewport(MemoryDocument* document) : DocumentPart(document) {}
    // Sets the drawing's view to the window and records the call.
    void ZoomWindow(const Point3& lowerLeft, const Point3& upperRight) override;
};

}  // namespace cad::memory
