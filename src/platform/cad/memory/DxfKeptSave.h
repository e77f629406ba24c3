#pragma once

// The save of a drawing read from a DXF file: the file's own records, each with the handle the
// file gave it, with only what the host changed put in. An entity the host did not change is
// written back byte for byte; one it moved or turned has every group that stands for a place,
// a direction or an angle moved (what the host models of it and what it does not); one it
// changed otherwise gets the values the host changed, and keeps every other group. Entities,
// layers, text styles and blocks the host added are written in its own form, with handles above
// every handle of the file.

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace cad::memory {

class DxfOrigin;
class MemoryDocument;

struct KeptSave {
    std::string data;
    // What the save had to change that the user should know of, one line each.
    std::vector<QString> notices;
};

// The file content; nullopt when the drawing holds what the file's form cannot take as the host
// adds it (an R12 file given new entities or table entries, a new layout): the caller then
// writes the host's own form of the whole drawing.
std::optional<KeptSave> keptSaveOf(const MemoryDocument& from, const DxfOrigin& origin, const QByteArray& thumbnail);

}  // namespace cad::memory
