/*
 * Builds the anonymous "*D" blocks that hold a dimension's lines and text for the DXF writer, and
 * remembers the name each entity received, so a second pass returns the same name. The constructor
 * stores every block name of the drawing, in upper case, both as taken (no new block may use it)
 * and as held (a dimension already naming it keeps it).
 */
#include "platform/cad/memory/DimensionBlocks.h"

#include "platform/cad/Block.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/memory/DimensionLayout.h"
#include "platform/cad/memory/MemoryBlocks.h"

namespace cad::memory {

using namespace cad::dxf;

DimensionBlocks::DimensionBlocks(MemoryBlocks& blocks) {
    for (int i = 0; i < blocks.Count(); ++i) taken_.insert(blocks.Item(i)->Name().toUpper());
    held_ = taken_;
}

void DimensionBlocks::give(const Entity& entity, DxfEntity& out, std::vector<DxfBlock>& blocks) {
    auto* dimension = std::get_if<DxfDimension>(&out.geometry);
    const auto* source = dynamic_cast<const Dimension*>(&entity);
    if (!dimension || !source) return;
    if (const auto given = given_.find(&entity); given != given_.end()) {
        dimension->blockName = given->second;
        dimension->flags |= 32;
        return;
    }
    // A name the drawing holds is kept, compared in upper case so case differences still match.
    if (!dimension->blockName.isEmpty() && held_.count(dimension->blockName.toUpper())) return;
    QString name;
    // counter_ keeps rising across calls and skips taken names: if the drawing holds "*D1", the
    // first new block is "*D2".
    do {
        name = QStringLiteral("*D%1").arg(++counter_);
    } while (taken_.count(name.toUpper()));
    taken_.insert(name.toUpper());

    const DimensionGraphics g = dimensionGraphicsOf(*source);
    DxfBlock block;
    block.name = name;
    block.flags = 1;
    DxfCommon byBlock;
    byBlock.color = ColorByBlock;
    for (const auto& [a, b] : g.lines) block.entities.push_back({byBlock, DxfLine{a, b}});
    DxfText text;
    text.text = g.text;
    text.insertion = text.alignment = g.textAt;
    // A zero or negative height falls back to 1.0 so the text still has a size.
    text.height = g.textHeight > 0 ? g.textHeight : 1.0;
    text.rotation = g.textAngle;
    text.horizontal = 1;
    text.vertical = 2;
    block.entities.push_back({byBlock, text});
    blocks.push_back(std::move(block));
    dimension->blockName = name;
    dimension->flags |= 32;  // the block belongs to this dimension alone
    given_.emplace(&entity, name);
}


}  // namespace cad::memory
