#pragma once

#include "platform/cad/Entity.h"

#include <QString>

#include <functional>
#include <vector>

namespace cad::memory {

class MemoryDocument;

// The built-in host writes its drawings as DXF files.
inline const QString DrawingExtension = QStringLiteral(".dxf");

// The host's own drawing file format, installed into a host by the program's start (the DXF
// reader and writer). Without one, opening and writing drawings fails FileError.
class DrawingFiles {
public:
    virtual ~DrawingFiles() = default;
    // Reads the file; an unreadable or foreign file fails FileError. What it returns fills an
    // empty drawing with what was read, as often as it is called, and takes that drawing's
    // file path. `drawings` says how many drawings the caller will fill: what was read is kept
    // whole for those after the first (otherwise not, for the memory of large drawings, and a
    // drawing filled after the first reads the file again and fails FileError if it changed).
    virtual std::function<void(MemoryDocument&)> read(const QString& path, int drawings = 1) = 0;
    // Reads the file into an empty drawing.
    void load(const QString& path, MemoryDocument& into) { read(path)(into); }
    // Writes the entities (with the tables they use) as a new drawing file, replacing an
    // existing one; failure fails FileError.
    virtual void save(const QString& path, const MemoryDocument& from, const std::vector<EntityPtr>& entities) = 0;
    // Writes the whole drawing (every layout) and takes the path as the drawing's file. What
    // the file format cannot hold is named on the drawing's command line before the file is
    // written, and returned.
    virtual std::vector<QString> saveDrawing(const QString& path, MemoryDocument& from) = 0;
};

}  // namespace cad::memory
