#pragma once

// What a drawing's DXF file held, beside what the host made of it: what a save of the drawing
// compares the host's drawing with.

#include "platform/cad/Entity.h"
#include "platform/cad/memory/RecordArena.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfReader.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace cad {
class Dimension;
class Layer;
class TextStyle;
}  // namespace cad

namespace cad::memory {

struct KeptSurvey;

// What a dimension style says of the size of its dimensions.
struct DimensionStyleSize {
    double textHeight = 0.0;  // DIMTXT (140); 0 = not given
    double scale = 0.0;       // DIMSCALE (40)
};

// What a drawing's file held, beside what the host made of it.
//
// Of the entities read from a file it keeps no copy: one whose host form says all that its
// file form says needs nothing kept; for the others the place of their records in the file's
// bytes is kept, and the records read again when saving. Entities given in DXF form are kept as given. Whether the host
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
    // Where its sections and records stand (null when a save must find them itself), and what
    // a save needs to know of them: found by the first save, for every later one (the file does
    // not change meanwhile); the open does not hold it.
    std::shared_ptr<const dxf::KeptFileIndex> fileIndex;
    mutable std::shared_ptr<const KeptSurvey> survey;
    std::vector<dxf::DxfLinetype> linetypes;
    std::vector<dxf::DxfTable> tables;
    std::vector<std::vector<dxf::DxfGroup>> classes;
    std::vector<dxf::DxfObject> objects;
    std::vector<QString> notKept;
    std::map<QString, std::vector<dxf::DxfGroup>> layoutSettings;               // by layout name, upper case
    std::map<QString, std::pair<dxf::DxfLayer, dxf::DxfLayer>> layers;          // upper-case name: as read, as mapped
    std::map<QString, std::pair<dxf::DxfTextStyle, dxf::DxfTextStyle>> styles;  // the same
    std::vector<dxf::DxfTextStyle> shapeFiles;                                  // style entries of shape files
    // Upper-case names of the layers and text styles the drawing had once read: those its
    // entities named without a table entry among them, which a save does not add.
    std::set<QString> loadedLayers, loadedStyles;
    struct KeptDefinition {
        dxf::DxfAttributeDefinition fromFile;
        dxf::DxfAttributeDefinition asMapped;
    };
    std::map<const Entity*, std::pair<std::weak_ptr<Entity>, KeptDefinition>> definitions;

    // How entities were made from the file's forms.
    double dimScale = 1.0;
    std::map<QString, DimensionStyleSize> dimensionSizes;  // by upper-case style name

    // The records of entities read from a file, in the file's bytes: those whose file form
    // says more than the host's form of them are read again from there.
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

// A dimension is drawn the size its style makes it, unless it overrides that, and from the
// block of graphics the file gave it while it stays as it was.
void applyDimensionStyle(Dimension& dimension, const dxf::DxfEntity& source,
                         const std::map<QString, DimensionStyleSize>& sizes);

// The host's layers and text styles in DXF form, as a save compares them with the file's.
dxf::DxfLayer layerToDxf(Layer& layer);
dxf::DxfTextStyle styleToDxf(TextStyle& style);

}  // namespace cad::memory
