/*
 * Gives each draw order read from a file to the container it names. A layout other than model
 * space and the active paper space is matched by block name and then by layout name; otherwise
 * model space or a block of that name is used. Orders that match nothing are dropped.
 */
#include "platform/cad/memory/DrawOrdersFromFile.h"

#include "platform/cad/memory/DrawOrder.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfLayouts.h"

namespace cad::memory {

void applyDrawOrders(const std::vector<dxf::DxfDrawOrder>& orders, const std::vector<dxf::DxfLayout>& layouts,
                     MemoryDocument& into) {
    for (const dxf::DxfDrawOrder& order : orders) {
        // The host numbers the blocks of the other layouts anew: they are found by layout name.
        EntityContainer* space = nullptr;
        // Model space and active paper space names are skipped here; model space is handled below.
        for (const dxf::DxfLayout& layout : layouts) {
            if (layout.blockName.compare(order.blockName, Qt::CaseInsensitive) != 0 ||
                dxf::isModelSpaceName(layout.blockName) || dxf::isActivePaperSpaceName(layout.blockName))
                continue;
            for (const MemoryDocument::Layout& made : into.layouts())
                if (made.name == layout.name) space = made.space.get();
        }
        if (!space && dxf::isModelSpaceName(order.blockName)) space = &into.modelSpace();
        if (!space) space = into.blockTable().find(order.blockName);
        // Keys are built from the container's entities as they stand now, so later additions are
        // drawn last.
        if (space) space->setDrawOrder(DrawOrder(order.sortHandles, space->entities()));
    }
}

}  // namespace cad::memory
