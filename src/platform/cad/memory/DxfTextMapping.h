#pragma once

// What texts carry in their DXF groups beyond the values the reader decodes: the columns of a
// multi-line text, and attribute definitions that stand outside any block.

#include "platform/cad/entities/MTextLayout.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <memory>
#include <optional>
#include <vector>

namespace cad::memory {

// The columns of a multi-line text, from the copy of it that files since R2018 add after its
// "Embedded Object" group; null when it has none (or a single column).
std::shared_ptr<const MTextColumns> mtextColumnsOf(const std::vector<dxf::DxfGroup>& embedded);

// An attribute definition read as a kind of its own (outside a block definition): its values
// from its groups, its plane from group 210; nothing when it is not one or its tag could name
// no attribute.
std::optional<dxf::DxfAttributeDefinition> attributeDefinitionOf(const dxf::DxfEntity& entity);

}  // namespace cad::memory
