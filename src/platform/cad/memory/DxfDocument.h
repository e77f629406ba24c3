#pragma once

// Drawings of the built-in host as DXF files: the mapping between a whole cad::dxf drawing
// and a host drawing, and the host's DrawingFiles on top of the DXF reader and writer.
//
// Saving writes what the host holds. A table entry or an entity that the host has not
// changed since it was read is written back in the form the file gave it, so what the host
// does not model (big fonts of text styles, linetypes, hatch patterns, dimension blocks,
// kinds such as SPLINE or LEADER, oblique texts ...) survives a load and a save.

#include "platform/cad/Entity.h"
#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/DxfOrigin.h"
#include "platform/cad/memory/RecordArena.h"
#include "platform/cad/memory/SharedHandles.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfReader.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cad::memory {

class MemoryDocument;

// A DXF file read for the host: the drawing without the entities of its ENTITIES section and
// of its blocks, which are host entities already. The file's bytes are kept only when more than one drawing
// is to be filled from one read; otherwise a later drawing filled from the same file reads it
// again, and refuses it if it changed since.
struct DxfFileContent {
    QString path;
    std::size_t size = 0;
    std::uint64_t fingerprint = 0;  // of the bytes
    dxf::DxfDrawing drawing;
    std::shared_ptr<RecordArena> records;  // see DxfOrigin::records
    struct Built {
        EntityPtr entity;
        RecordArena::Span span;
        bool kept;  // its records are in `records`
        bool paperSpace;
        bool dimension;
    };
    // Until the first drawing filled takes them: those of the ENTITIES section, and those of
    // the blocks, block after block, `inBlock[i]` of them for `drawing.blocks[i]`.
    std::deque<Built> built;
    std::deque<Built> builtInBlocks;
    std::vector<std::uint32_t> inBlock;
    SharedHandles handles;  // of the entities built, as the file gave them
    bool taken = false;
    QByteArray bytes;  // null unless kept for the drawings after the first
    QByteArray fileBytes;  // for the first drawing filled, which writes them back when saved
};

// The line the command line shows when `count` entities of a file shared their handle with an
// earlier one: the host gives every entity a handle of its own on load.
QString sharedHandlesNotice(std::size_t count);

// Reads the DXF file at `path`; throws DxfError as readDxf does.
// `drawings`: how many drawings will be filled from what was read.
std::shared_ptr<DxfFileContent> readDxfContent(const QString& path, int drawings = 1);
// Fills an empty drawing from a file read with readDxfContent, as loadDxfDrawing does.
void loadDxfContent(DxfFileContent& content, MemoryDocument& into, DxfOrigin* origin = nullptr);

// Fills an empty drawing from a DXF drawing: tables, block definitions, model and paper
// space, DIMSCALE, TEXTSTYLE and CLAYER. `origin` (when given) records what the file held.
void loadDxfDrawing(const dxf::DxfDrawing& drawing, MemoryDocument& into, DxfOrigin* origin = nullptr);
// The same, taking the file's entities over into `origin` rather than copying them.
void loadDxfDrawing(dxf::DxfDrawing&& drawing, MemoryDocument& into, DxfOrigin* origin = nullptr);

// The DXF drawing of the entities (model space, or paper space for those it holds) with every
// table and block definition of the drawing.
dxf::DxfDrawing saveDxfDrawing(const MemoryDocument& from, const std::vector<EntityPtr>& entities,
                               const DxfOrigin* origin = nullptr);
// The whole drawing: model space and every layout with its entities.
dxf::DxfDrawing saveWholeDxfDrawing(const MemoryDocument& from, const DxfOrigin* origin = nullptr);

// The host's drawing files: DXF, read with readDxf and written with DxfSave, the entities
// handed to it one at a time. It remembers what each open drawing's file held.
class DxfDrawingFiles : public DrawingFiles {
public:
    std::function<void(MemoryDocument&)> read(const QString& path, int drawings = 1) override;
    void save(const QString& path, const MemoryDocument& from, const std::vector<EntityPtr>& entities) override;
    std::vector<QString> saveDrawing(const QString& path, MemoryDocument& from) override;
    // Draws the preview that every saved file carries in its THUMBNAILIMAGE section; without
    // one (or for a null image) no section is written.
    using ThumbnailMaker = std::function<QImage(const MemoryDocument&, const std::vector<EntityPtr>&)>;
    void setThumbnailMaker(ThumbnailMaker maker) { thumbnails_ = std::move(maker); }

private:
    QByteArray thumbnailOf(const MemoryDocument& from, const std::vector<EntityPtr>& entities) const;

    ThumbnailMaker thumbnails_;
    struct Remembered {
        std::weak_ptr<const MemoryDocument> document;
        std::shared_ptr<DxfOrigin> origin;
    };
    const DxfOrigin* originOf(const MemoryDocument& document);
    std::map<const MemoryDocument*, Remembered> origins_;
};

}  // namespace cad::memory
