#pragma once

// Kinds the host does not model but its window draws from their file's groups: a mesh (its
// vertices and faces), a multiline (its vertices and element lines, after its style) and an arc
// dimension (its block of graphics). Loading keeps what the window needs of them.

#include "platform/cad/Entity.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <vector>

namespace cad::memory {

class MultilineStyles;

// Gives the entity made of `source` what the window draws it from, when it is of such a kind.
void keepForDrawing(Entity& made, const dxf::DxfEntity& source);
// The file's multiline styles among the objects it read.
void readMultilineStyles(const std::vector<dxf::DxfObject>& objects, MultilineStyles& into);

}  // namespace cad::memory
