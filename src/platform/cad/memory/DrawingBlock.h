#pragma once

// Drawing files inserted as blocks: InsertBlock takes the path of a drawing file in place of a
// block name, as a CAD program does.

#include <QString>

namespace cad::memory {

class MemoryDocument;

// Whether InsertBlock's name stands for a drawing file: no block of the drawing has that name,
// and it ends in the host's drawing extension or names an existing file.
bool namesDrawingFile(const MemoryDocument& document, const QString& name);

// Reads the drawing file and gives `into` a block named after the file's base name holding the
// file's model space; the blocks, layers and text styles those entities use are copied by name
// where `into` lacks them. A block of that name already in `into` is used as it is. Returns the
// block's name. A file that cannot be read fails FileError and leaves `into` as it was.
QString blockFromDrawing(MemoryDocument& into, const QString& path);

}  // namespace cad::memory
