#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace cad::memory {

class MemoryBlocks;

// A dimension written from what the host holds gets a block with its graphics, as DXF
// readers expect: lines and text in colour ByBlock on layer "0".
class DimensionBlocks {
public:
    explicit DimensionBlocks(MemoryBlocks& blocks);

    // A dimension whose block the drawing does not hold (a file may name one it lacks) is
    // given one too. One given its block before (the save goes through its entities twice)
    // gets the same name again, and no second block.
    void give(const Entity& entity, dxf::DxfEntity& out, std::vector<dxf::DxfBlock>& blocks);

private:
    std::set<QString> taken_;
    std::set<QString> held_;  // the drawing's own blocks
    std::map<const Entity*, QString> given_;
    int counter_ = 0;
};

}  // namespace cad::memory
