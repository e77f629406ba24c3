#pragma once

#include "platform/cad/Entity.h"

#include <QString>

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
    // Reads the file into an empty drawing; an unreadable or foreign file fails FileError.
    virtual void load(const QString& path, MemoryDocument& into) = 0;
    // Writes the entities (with the tables they use) as a new drawing file, replacing an
    // existing one; failure fails FileError.
    virtual void save(const QString& path, const MemoryDocument& from, const std::vector<EntityPtr>& entities) = 0;
};

}  // namespace cad::memory
