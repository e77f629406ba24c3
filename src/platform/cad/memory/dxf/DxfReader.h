#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <string_view>

namespace cad::dxf {

// The drawing in the ASCII DXF file at `path` (any release from R12 on). Throws DxfError
// naming the file and the reason when the file is missing, unreadable, not DXF, binary DXF,
// cut short or damaged; nothing is returned then, never half a drawing.
//
// What is kept: the header variables, every table, the blocks, the model-space entities with
// those of the active layout (flagged `paperSpace`), the other layouts with their entities,
// the classes, and the objects that entities point at (the IMAGEDEF of an IMAGE). What else
// the OBJECTS section holds is named in `notKept`. Layers, text styles and linetypes that the
// drawing names without defining are added with defaults. Reading stops at the EOF marker.
DxfDrawing readDxf(const QString& path);

// The same for file content in memory; `fileName` names it in messages.
DxfDrawing readDxfData(std::string_view data, const QString& fileName);

}  // namespace cad::dxf
