#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <string>
#include <vector>

namespace cad::dxf {

// Saves `drawing` as an R2000 (AC1015) ASCII DXF file at `path`. The file is written whole
// to a temporary file in the same folder, which then replaces `path` in one rename: `path`
// holds its old content or the new one, never half of it. Throws DxfError naming the file and
// the reason; `path` is then untouched.
//
// Every layout is saved with its entities, every table entry with its values, and the objects
// entities point at (the IMAGEDEF of an IMAGE); the objects dictionaries, layouts and block
// records own what they hold. Text is saved as plain ASCII with \U+XXXX escapes, so Korean text survives in every
// reader. Entities keep their handles (a missing or repeated one gets a new handle); the
// tables are completed with any layer, text style, linetype, dimension style or application
// the drawing names without defining.
void writeDxf(const QString& path, const DxfDrawing& drawing);

// What of the drawing's file a save cannot write ("2 XRECORD objects" ...), for a warning
// before the file is written; empty when nothing is lost.
std::vector<QString> unsavedParts(const DxfDrawing& drawing);

// The file content writeDxf saves. Throws DxfError (with an empty file name) for a drawing
// that holds a coordinate that is not a finite number.
std::string writeDxfData(const DxfDrawing& drawing);

}  // namespace cad::dxf
