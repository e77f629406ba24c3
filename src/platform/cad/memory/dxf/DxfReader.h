#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <string_view>

namespace cad::dxf {

// The drawing in the ASCII DXF file at `path` (any release from R12 on). Throws DxfError
// naming the file and the reason when the file is missing, unreadable, not DXF, binary DXF,
// cut short or damaged; nothing is returned then, never half a drawing.
//
// What is kept: the header variables of DxfHeader, the LAYER, LTYPE and STYLE tables, the
// blocks (without the layout blocks *Model_Space and *Paper_Space..., whose contents are not
// model space), and the model-space entities with those of the active layout (flagged
// `paperSpace`). Other sections (CLASSES, OBJECTS ...) and tables are left out. Layers, text
// styles and linetypes that the drawing names without defining are added with defaults.
DxfDrawing readDxf(const QString& path);

// The same for file content in memory; `fileName` names it in messages.
DxfDrawing readDxfData(std::string_view data, const QString& fileName);

}  // namespace cad::dxf
