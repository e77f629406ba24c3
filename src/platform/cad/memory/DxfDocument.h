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

namespace cad {
class Layer;
class TextStyle;
}  // namespace cad

namespace cad::memory {

class MemoryDocument;

// What a dimension style says of the size of its dimensions.
struct DimensionStyleSize {
    double textHeight = 0.0;  // DIMTXT (140); 0 = not given
    double scale = 0.0;       // DIMSCALE (40)
};

// What a drawing's file held, beside what the host made of it.
//
// Of the entities read from a file it keeps no copy: one whose host form says all that its
// file form says needs nothing kept; for the others the bytes of their records are kept and
// read again when saving. Entities given in DXF form are kept as given. Whether the host
// changed an entity is told by mapping its file form to the host's again and comparing,
// which answers as keeping the host's form of every entity would.
class DxfOrigin {
public:
    DxfOrigin();
    ~DxfOrigin();
    DxfOrigin(DxfOrigin&&) noexcept;
    DxfOrigin& operator=(DxfOrigin&&) noexcept;

    dxf::DxfHeader header;
    // The file's bytes, which a save writes back with the host's changes put in (null for a
    // drawing not read from a file).
    QByteArray fileBytes;
    std::vector<dxf::DxfLinetype> linetypes;
    std::vector<dxf::DxfTable> tables;
    std::vector<std::vector<dxf::DxfGroup>> classes;
    std::vector<dxf::DxfObject> objects;
    std::vector<QString> notKept;
    std::map<QString, std::vector<dxf::DxfGroup>> layoutSettings;               // by layout name, upper case
    std::map<QString, std::pair<dxf::DxfLayer, dxf::DxfLayer>> layers;          // upper-case name: as read, as mapped
    std::map<QString, std::pair<dxf::DxfTextStyle, dxf::DxfTextStyle>> styles;  // the same
    std::vector<dxf::DxfTextStyle> shapeFiles;                                  // style entries of shape files
    struct KeptDefinition {
        dxf::DxfAttributeDefinition fromFile;
        dxf::DxfAttributeDefinition asMapped;
    };
    std::map<const Entity*, std::pair<std::weak_ptr<Entity>, KeptDefinition>> definitions;

    // How entities were made from the file's forms.
    double dimScale = 1.0;
    std::map<QString, DimensionStyleSize> dimensionSizes;  // by upper-case style name

    // Records of entities read from a file, kept where their file form says more than the
    // host's form of them; an entity whose forms agree needs nothing kept.
    std::shared_ptr<const RecordArena> records;
    // Entities given in DXF form rather than read from a file.
    std::vector<dxf::DxfEntity> held;
    static constexpr std::uint32_t kNotHeld = 0xFFFFFFFF;
    struct Place {
        const Entity* entity;
        std::weak_ptr<Entity> alive;  // the entity at that address is still the one read
        RecordArena::Span span;       // its records in `records`, unless held
        std::uint32_t held;           // its index in `held`, or kNotHeld
    };
    std::vector<Place> places;  // ordered by `entity` once the drawing is loaded

    // The file's form of the entity, changed or not.
    std::optional<dxf::DxfEntity> fromFile(const Entity& entity) const;
    // What the host makes of the file's form of an entity, in DXF form again.
    dxf::DxfEntity asRead(const dxf::DxfEntity& fromFile) const;

private:
    const Place* place(const Entity& entity) const;
    dxf::DxfEntity formAt(const Place& place) const;
    mutable std::unique_ptr<dxf::DxfEntityRereader> rereader_;  // made on first use
};

// A DXF file read for the host: the drawing without the entities of its ENTITIES section,
// which are host entities already. The file's bytes are kept only when more than one drawing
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
    // Until the first drawing filled takes them.
    std::deque<Built> built;
    SharedHandles handles;  // of the entities in `built`, as the file gave them
    bool taken = false;
    QByteArray bytes;  // null unless kept for the drawings after the first
    QByteArray fileBytes;  // for the first drawing filled, which writes them back when saved
};

// The host's layers and text styles in DXF form, as a save compares them with the file's.
dxf::DxfLayer layerToDxf(Layer& layer);
dxf::DxfTextStyle styleToDxf(TextStyle& style);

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
