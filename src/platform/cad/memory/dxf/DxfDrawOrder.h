#pragma once

// The draw order tables (SORTENTSTABLE) of a drawing's OBJECTS section.

#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfLayouts.h"

#include <map>
#include <vector>

namespace cad::dxf {

// The draw order of each space or block that has one, named by its block; `blockRecords`
// maps the handles of the BLOCK_RECORD table to block names. A table whose block is not in
// the drawing, and pairs that lack a handle, are left out.
std::vector<DxfDrawOrder> drawOrdersOf(const std::vector<DxfRawObject>& objects,
                                       const std::map<QString, QString>& blockRecords);

}  // namespace cad::dxf
