#pragma once

#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/view/EntityPainter.h"

#include <QColor>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace cad::memory {
class EntityContainer;
class MemoryDocument;
}  // namespace cad::memory

namespace cad::view {

class BlockGraphicsCache;

// How a paper-space viewport lays model space onto its sheet: a model point P lands at
//   centre + scale * (turn(twist) * (P - target) - view centre),
// scale being the frame's height over the view's height, and only what falls inside the frame
// shows.
struct ViewportWindow {
    QTransform modelToSheet;
    double scale = 1.0;                 // sheet units per model unit
    QRectF frame;                       // on the sheet
    std::vector<QString> frozenLayers;  // not shown in it
};

// Absent when the viewport shows nothing here: switched off, the sheet's own view, sizes that
// are not positive, or a view that does not look straight down on the plan (those show their
// frame only).
std::optional<ViewportWindow> viewportWindowOf(const ViewportView& view);

// Draws model space through each viewport of the sheet that lies in `area` (sheet units), each
// clipped to its frame, with the painter, block graphics and spatial index the model tab uses,
// in `style` (lineweights as wide on the sheet as on the model). With PSLTSCALE set, linetype
// dashes are as long on the sheet as on paper-space lines, whatever the viewport's scale.
// Above `detailLimit` model entities, what is smaller than a pixel is drawn as a dot. Adds what
// it drew to `counts`. The caller holds HostReads.
void paintViewportContents(QPainter& painter, const QTransform& sheetToPixels, const geometry::Box& area,
                           memory::MemoryDocument& document, memory::EntityContainer& sheet,
                           const PaintStyle& style, BlockGraphicsCache& blocks, std::size_t detailLimit,
                           PaintCounts& counts);

// Adds what one painter drew to what others drew.
void addPaintCounts(PaintCounts& into, const PaintCounts& more);

}  // namespace cad::view
