#pragma once

// The save of a drawing read from a DXF file: the file's own records, each with the handle the
// file gave it, with only what the host changed put in. An entity the host did not change is
// written back byte for byte; one it moved or turned has every group that stands for a place,
// a direction or an angle moved (what the host models of it and what it does not); one it
// changed otherwise gets the values the host changed, and keeps every other group. Entities,
// layers, text styles and blocks the host added are written in the file's release and
// conventions, with handles above every handle of the file.

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace cad::memory {

class DxfOrigin;
class MemoryDocument;

// Writes the drawing as its file into `path` (whole or not at all) and returns what the save
// had to change that the user should know of, one line each. Throws DxfError, before anything
// is written, when the drawing holds what the file's form cannot take (a layout the host
// added, a kind release 12 does not have), and when the file cannot be written.
std::vector<QString> saveKept(const MemoryDocument& from, const DxfOrigin& origin, const QByteArray& thumbnail,
                              const QString& path);

}  // namespace cad::memory
