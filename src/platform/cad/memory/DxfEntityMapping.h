#pragma once

// One entity between its DXF form (cad::dxf) and the built-in host's class for it. What the
// host does not hold (oblique angles, attribute flags, hatch pattern lines, dimension
// graphics blocks, kinds it does not model ...) is lost here; DxfDocument keeps the file's
// form of every entity the host has not changed and writes that back instead.

#include "platform/cad/Entity.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <memory>

namespace cad {
class AttributeDefinition;
}

namespace cad::memory {

// The host entity of a DXF entity, not yet in a drawing (its block definitions must exist
// before it is added, for its extents). Dimensions take `dimScale` as their overall scale
// unless the entity overrides it.
EntityPtr entityFromDxf(const dxf::DxfEntity& entity, double dimScale);
std::shared_ptr<AttributeDefinition> attributeDefinitionFromDxf(const dxf::DxfAttributeDefinition& definition);

// The DXF form of a host entity, handle left empty (the writer gives one).
dxf::DxfEntity entityToDxf(const Entity& entity);
dxf::DxfAttributeDefinition attributeDefinitionToDxf(const AttributeDefinition& definition);

// The DXF form of a changed entity, completed with what only the file's form held (oblique
// angle and generation flags of texts, line spacing of multi-line texts, the style and text
// attachment of dimensions).
dxf::DxfEntity completedFromFile(dxf::DxfEntity mapped, const dxf::DxfEntity& fromFile);

}  // namespace cad::memory
