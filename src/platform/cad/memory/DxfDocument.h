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
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QImage>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cad::memory {

class MemoryDocument;

// What a drawing's file held, beside what the host made of it.
class DxfOrigin {
public:
    struct Kept {
        dxf::DxfEntity fromFile;  // as read
        dxf::DxfEntity asMapped;  // the host's entity mapped back right after reading
    };
    dxf::DxfHeader header;
    std::vector<dxf::DxfLinetype> linetypes;
    std::vector<dxf::DxfTable> tables;
    std::vector<std::vector<dxf::DxfGroup>> classes;
    std::vector<dxf::DxfObject> objects;
    std::vector<QString> notKept;
    std::map<QString, std::vector<dxf::DxfGroup>> layoutSettings;               // by layout name, upper case
    std::map<QString, std::pair<dxf::DxfLayer, dxf::DxfLayer>> layers;          // upper-case name: as read, as mapped
    std::map<QString, std::pair<dxf::DxfTextStyle, dxf::DxfTextStyle>> styles;  // the same
    std::vector<dxf::DxfTextStyle> shapeFiles;                                  // style entries of shape files
    std::vector<Kept> entities;                                                 // in the order read
    struct Place {
        const Entity* entity;
        std::weak_ptr<Entity> alive;  // the entity at that address is still the one read
        std::size_t kept;             // into `entities`
    };
    std::vector<Place> places;  // ordered by `entity` once the drawing is loaded
    struct KeptDefinition {
        dxf::DxfAttributeDefinition fromFile;
        dxf::DxfAttributeDefinition asMapped;
    };
    std::map<const Entity*, std::pair<std::weak_ptr<Entity>, KeptDefinition>> definitions;

    // The entity's form as the file gave it, when the host has not changed it since.
    const dxf::DxfEntity* unchanged(const Entity& entity, const dxf::DxfEntity& mapped) const;
    // The file's form of the entity, changed or not.
    const dxf::DxfEntity* fromFile(const Entity& entity) const;

private:
    const Kept* kept(const Entity& entity) const;
};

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

// The host's drawing files: DXF, read with readDxf and written with writeDxf. It remembers
// what each open drawing's file held.
class DxfDrawingFiles : public DrawingFiles {
public:
    std::function<void(MemoryDocument&)> read(const QString& path) override;
    void save(const QString& path, const MemoryDocument& from, const std::vector<EntityPtr>& entities) override;
    std::vector<QString> saveDrawing(const QString& path, MemoryDocument& from) override;
    // Draws the preview that every saved file carries in its THUMBNAILIMAGE section; without
    // one (or for a null image) no section is written.
    using ThumbnailMaker = std::function<QImage(const MemoryDocument&, const std::vector<EntityPtr>&)>;
    void setThumbnailMaker(ThumbnailMaker maker) { thumbnails_ = std::move(maker); }

private:
    ThumbnailMaker thumbnails_;
    struct Remembered {
        std::weak_ptr<const MemoryDocument> document;
        std::shared_ptr<DxfOrigin> origin;
    };
    const DxfOrigin* originOf(const MemoryDocument& document);
    std::map<const MemoryDocument*, Remembered> origins_;
};

}  // namespace cad::memory
