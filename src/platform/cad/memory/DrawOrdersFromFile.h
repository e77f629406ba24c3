#pragma once

#include <vector>

namespace cad::dxf {
struct DxfDrawOrder;
struct DxfLayout;
}  // namespace cad::dxf

namespace cad::memory {

class MemoryDocument;

// Gives the spaces and blocks of a drawing just read the draw orders its file set, found by
// their block names (`layouts` names the blocks of the layouts other than the active one).
void applyDrawOrders(const std::vector<dxf::DxfDrawOrder>& orders, const std::vector<dxf::DxfLayout>& layouts,
                     MemoryDocument& into);

}  // namespace cad::memory
