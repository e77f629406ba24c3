#include "platform/cad/memory/MemoryViewport.h"

#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"

namespace cad::memory {

void MemoryViewport::ZoomWindow(const Point3& lowerLeft, const Point3& upperRight) {
    MemoryDocument& doc = use("ZoomWindow");
    doc.setView(lowerLeft, upperRight);
    doc.host().record(QStringLiteral("Viewport"), QStringLiteral("ZoomWindow"), {lowerLeft, upperRight});
}

}  // namespace cad::memory
