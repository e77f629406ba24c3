/*
 * Lays model space into the viewports of a paper-space sheet. paintViewportContents first gathers
 * a window for each shown viewport in the painted area through viewportWindowOf. For each window
 * it then inverts the model-to-sheet transform and looks up the model entities under the frame's
 * visible part. It paints them through an EntityPainter clipped to the frame, summing each
 * painter's counts with addPaintCounts. viewportWindowOf rejects any viewport whose numbers are
 * not finite and positive, or whose view is not a plan view.
 */
#include "platform/cad/view/SheetViewports.h"

#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/view/BlockGraphicsCache.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <vector>

namespace cad::view {

namespace {

bool finite(double v) { return std::isfinite(v); }

bool finitePoint(const Point3& p) { return finite(p.x) && finite(p.y) && finite(p.z); }

// A plan view looks down the Z axis from above; anything else would need a projection.
bool looksDownOnPlan(const Point3& direction) {
    const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A zero, infinite or NaN length means there is no direction. (0, 0, 5) passes; (0, 1, 1), at
    // 0.707, does not.
    if (!(length > 0) || !finite(length)) return false;
    return direction.z / length > 1.0 - 1e-9;
}

}  // namespace

void addPaintCounts(PaintCounts& into, const PaintCounts& more) {
    into.pieces += more.pieces;
    into.blocksDrawn += more.blocksDrawn;
    into.blocksAsExtents += more.blocksAsExtents;
    into.blocksRepeated += more.blocksRepeated;
    into.selfReferences += more.selfReferences;
    into.dots += more.dots;
}

std::optional<ViewportWindow> viewportWindowOf(const ViewportView& view) {
    if (view.status == 0 || view.id == 1) return std::nullopt;
    if (!(view.width > 0) || !(view.height > 0) || !(view.viewHeight > 0)) return std::nullopt;
    if (!finite(view.width) || !finite(view.height) || !finite(view.viewHeight) || !finite(view.twist) ||
        !finitePoint(view.center) || !finitePoint(view.viewCenter) || !finitePoint(view.target))
        return std::nullopt;
    if (!looksDownOnPlan(view.direction)) return std::nullopt;
    // Example: a frame 100 high showing 1000 model units gives 0.1 sheet units per model unit. The
    // check rejects a quotient that underflowed to 0 or overflowed.
    const double scale = view.height / view.viewHeight;
    if (!(scale > 0) || !finite(scale)) return std::nullopt;
    ViewportWindow window;
    // Qt applies the left factor first.
    window.modelToSheet = QTransform::fromTranslate(-view.target.x, -view.target.y) *
                          QTransform().rotateRadians(view.twist) *
                          QTransform::fromTranslate(-view.viewCenter.x, -view.viewCenter.y) *
                          QTransform::fromScale(scale, scale) * QTransform::fromTranslate(view.center.x, view.center.y);
    window.frame = QRectF(view.center.x - view.width / 2.0, view.center.y - view.height / 2.0, view.width, view.height);
    window.frozenLayers = view.frozenLayers;
    window.scale = scale;
    return window;
}

void paintViewportContents(QPainter& painter, const QTransform& sheetToPixels, const geometry::Box& area,
                           memory::MemoryDocument& document, memory::EntityContainer& sheet,
                           const PaintStyle& style, BlockGraphicsCache& blocks, std::size_t detailLimit,
                           PaintCounts& counts) {
    // Windows are gathered first, so the sheet's index visit has ended before the model's visit
    // begins.
    std::vector<ViewportWindow> windows;
    sheet.visitArea(area, 0.0, [&](const Entity& e, const geometry::Box&) {
        const auto* generic = dynamic_cast<const GenericEntity*>(&e);
        if (!generic || !generic->drawn() || !generic->viewportView() || !e.Visible()) return;
        if (auto window = viewportWindowOf(*generic->viewportView())) windows.push_back(*window);
    });
    if (windows.empty()) return;
    memory::EntityContainer& model = document.modelSpace();
    const bool linetypesToSheet = document.variables().get(QStringLiteral("PSLTSCALE")).toInt() != 0;
    const QRectF shown(QPointF(area.minX, area.minY), QPointF(area.maxX, area.maxY));
    for (const ViewportWindow& window : windows) {
        const QRectF visible = window.frame.intersected(shown.normalized());
        if (visible.isEmpty()) continue;
        bool invertible = false;
        const QTransform sheetToModel = window.modelToSheet.inverted(&invertible);
        if (!invertible) continue;
        // Only what the frame's visible part covers is looked up in the model's index.
        const QRectF reach = sheetToModel.mapRect(visible);
        geometry::Box modelArea;
        modelArea.add(reach.left(), reach.top());
        modelArea.add(reach.right(), reach.bottom());
        const QTransform modelToPixels = window.modelToSheet * sheetToPixels;
        painter.save();
        // The clip is intersected with the caller's, and save and restore undo it before the next
        // window.
        painter.setClipRect(sheetToPixels.mapRect(window.frame), Qt::IntersectClip);
        {
            EntityPainter entities(painter, modelToPixels, document, style.foreground, &blocks);
            entities.setStyle(style);
            entities.hideLayers(window.frozenLayers);
            // Example: at scale 0.1, linetypes are scaled by 10.
            if (linetypesToSheet) entities.scaleLinetypes(1.0 / window.scale);
            // Model units per pixel: a determinant of 4 means 2 pixels per unit, so a pixel is 0.5
            // units. At or below detailLimit live entities, detail is 0 and every entity is
            // painted in full.
            const double pixel = 1.0 / std::sqrt(std::abs(modelToPixels.determinant()));
            const double detail = model.liveCount() > detailLimit ? pixel : 0.0;
            // Entities that the index reports as below the detail size go to the second callback
            // and are drawn as dots.
            model.visitArea(
                modelArea, detail, [&](const Entity& e, const geometry::Box&) { entities.paint(e, false); },
                [&](const Entity& e, const geometry::Box& box) { entities.paintDot(e, box, false); });
            addPaintCounts(counts, entities.counts());
        }
        painter.restore();
    }
}

}  // namespace cad::view
