#pragma once

// The preview image the built-in host writes into the drawings it saves: the saved entities
// drawn as the host's window draws them, white on black, fitted into a small picture.

#include "platform/cad/Entity.h"
#include "platform/cad/view/EntityPainter.h"

#include <QImage>
#include <QSize>

#include <vector>

namespace cad::memory {
class MemoryDocument;
}

namespace cad::view {

inline constexpr QSize ThumbnailSize{180, 130};

// A null image when nothing is drawn (no entities). The entities are drawn by the window's
// painter, so a preview takes bounded work whatever blocks the drawing holds; `counts`, when
// given, receives what was drawn.
QImage RenderThumbnail(const memory::MemoryDocument& document, const std::vector<EntityPtr>& entities,
                       QSize size = ThumbnailSize, PaintCounts* counts = nullptr);

}  // namespace cad::view
