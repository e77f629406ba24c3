#include "platform/cad/memory/DxfDocument.h"

#include "platform/cad/Block.h"
#include "platform/cad/Blocks.h"
#include "platform/cad/Error.h"
#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Attribute.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DimensionBlocks.h"
#include "platform/cad/memory/DimensionLayout.h"
#include "platform/cad/memory/DrawOrdersFromFile.h"
#include "platform/cad/memory/DrawnRecords.h"
#include "platform/cad/memory/DxfEntityMapping.h"
#include "platform/cad/memory/DxfEntityMotion.h"
#include "platform/cad/memory/DxfKeptSave.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/PointStyle.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/ObjectSnapModes.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfLayouts.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfWriter.h"
#include "platform/ui/DrawingPreview.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <set>

namespace cad::memory {

namespace {

using namespace cad::dxf;

const QString kOsmodeVariable = QStringLiteral("$OSMODE");
// Switches of how the drawing is shown, with their group codes in the header; saved again when
// they differ from a new drawing's.
const std::pair<QString, int> kShownSwitches[] = {
    {QStringLiteral("LWDISPLAY"), 290}, {QStringLiteral("PSLTSCALE"), 70}, {QStringLiteral("SPLFRAME"), 70}};

// A header variable kept among the others, by name; null when the header has none.
template <typename Header>
auto headerVariable(Header& header, const QString& name) -> decltype(&header.others.front()) {
    for (auto& variable : header.others)
        if (variable.name.compare(name, Qt::CaseInsensitive) == 0) return &variable;
    return nullptr;
}

// An entity keeps the handle its file gave it, and so do the attributes of a block
// reference: extended data, reactors and other programs refer to objects by handle.
std::uint64_t fileHandle(const QString& handle) { return dxf::handleValue(handle).value_or(0); }

EntityPtr withFileHandles(EntityPtr entity, const DxfEntity& source) {
    entity->presetHandle(fileHandle(source.common.handle));
    const auto* insert = std::get_if<DxfInsert>(&source.geometry);
    const auto reference = insert ? entityAs<BlockReference>(entity) : nullptr;
    if (reference && reference->attributes().size() == insert->attributes.size())
        for (std::size_t i = 0; i < insert->attributes.size(); ++i)
            reference->attributes()[i]->presetHandle(fileHandle(insert->attributes[i].common.handle));
    return entity;
}

// An entity whose file form is kept notes how it moves, and so do its attributes.
void trackMotion(Entity& entity) {
    entity.trackMotion();
    if (auto* reference = dynamic_cast<BlockReference*>(&entity))
        for (const auto& attribute : reference->attributes()) attribute->trackMotion();
}

// The handles a save gives the entity and its attributes: those it has in the drawing.
void withHostHandles(const Entity& entity, DxfEntity& out) {
    out.common.handle = entity.handleText();
    auto* insert = std::get_if<DxfInsert>(&out.geometry);
    const auto* reference = insert ? dynamic_cast<const BlockReference*>(&entity) : nullptr;
    if (reference && reference->attributes().size() == insert->attributes.size())
        for (std::size_t i = 0; i < insert->attributes.size(); ++i)
            insert->attributes[i].common.handle = reference->attributes()[i]->handleText();
}

template <class Map>
bool isAlive(const Map& map, const Entity& entity, typename Map::const_iterator& found) {
    found = map.find(&entity);
    return found != map.end() && found->second.first.lock().get() == &entity;
}

// A viewport's frozen layers as the file gave them are layer handles of that file, and so may
// be a table's graphics block (group 342, when no name stands beside it); the writer points
// them at the layers and block records it writes, by name.
void namedReferences(const Entity& entity, DxfUnknown& file) {
    const auto* generic = dynamic_cast<const GenericEntity*>(&entity);
    if (!generic) return;
    if (const auto& table = generic->tableBlock(); table && !table->block.isEmpty() &&
                                                   std::none_of(file.groups.begin(), file.groups.end(),
                                                                [](const DxfGroup& g) { return g.code == 2; }))
        file.groups.push_back({2, table->block});
    if (!generic->viewportView()) return;
    const std::vector<QString>& names = generic->viewportView()->frozenLayers;
    std::size_t next = 0;
    for (DxfGroup& group : file.groups)
        if (group.code == 331 && next < names.size()) group.value = names[next++];
}

// Whether the entity, or an attribute of a block reference, was changed beyond a move, a
// turn, its colour and its layer: then the host's form says what the file's cannot.
bool reshapedWithAttributes(const Entity& entity) {
    if (entity.reshaped()) return true;
    if (const auto* reference = dynamic_cast<const BlockReference*>(&entity))
        for (const auto& attribute : reference->attributes())
            if (attribute->reshaped() || attribute->motion()) return true;
    return false;
}

// The properties the host changed (colour, layer, linetype, extended data), from its form
// into the file's: what it did not change keeps the file's spelling.
void restyledCommon(DxfCommon& out, const DxfCommon& asRead, const DxfCommon& mapped) {
    if (mapped.layer != asRead.layer) out.layer = mapped.layer;
    if (mapped.color != asRead.color) out.color = mapped.color;
    if (mapped.linetype != asRead.linetype) out.linetype = mapped.linetype;
    if (mapped.linetypeScale != asRead.linetypeScale) out.linetypeScale = mapped.linetypeScale;
    if (mapped.xdata != asRead.xdata) out.xdata = mapped.xdata;
}

void restyled(DxfEntity& out, const DxfEntity& asRead, const DxfEntity& mapped) {
    restyledCommon(out.common, asRead.common, mapped.common);
    auto* insert = std::get_if<DxfInsert>(&out.geometry);
    const auto* readInsert = std::get_if<DxfInsert>(&asRead.geometry);
    const auto* mappedInsert = std::get_if<DxfInsert>(&mapped.geometry);
    if (!insert || !readInsert || !mappedInsert) return;
    const std::size_t count = insert->attributes.size();
    if (readInsert->attributes.size() != count || mappedInsert->attributes.size() != count) return;
    for (std::size_t i = 0; i < count; ++i)
        restyledCommon(insert->attributes[i].common, readInsert->attributes[i].common,
                       mappedInsert->attributes[i].common);
}

// The entity's DXF form for saving: the file's form while the host has not changed it.
DxfEntity formOut(const Entity& entity, const DxfOrigin* origin) {
    DxfEntity mapped = entityToDxf(entity);
    if (!origin) return mapped;
    std::optional<DxfEntity> file = origin->fromFile(entity);
    if (!file) return mapped;
    if (auto* unknown = std::get_if<DxfUnknown>(&file->geometry)) namedReferences(entity, *unknown);
    const DxfEntity asRead = origin->asRead(*file);
    if (asRead == mapped) {
        file->common.handle.clear();
        file->common.paperSpace = false;
        return std::move(*file);
    }
    if (!reshapedWithAttributes(entity))
        if (std::optional<DxfEntity> moved = movedForm(*file, entity.motion() ? *entity.motion() : geometry::Motion{})) {
            restyled(*moved, asRead, mapped);
            moved->common.handle.clear();
            moved->common.paperSpace = false;
            return std::move(*moved);
        }
    if (std::holds_alternative<DxfUnknown>(file->geometry) && std::holds_alternative<DxfUnknown>(mapped.geometry)) {
        // A kind the host does not model keeps what the file said of it.
        file->common = mapped.common;
        return std::move(*file);
    }
    return completedFromFile(std::move(mapped), *file);
}

DxfEntity entityOut(const Entity& entity, const DxfOrigin* origin) {
    DxfEntity out = formOut(entity, origin);
    withHostHandles(entity, out);
    return out;
}

DxfAttributeDefinition definitionOut(const AttributeDefinition& definition, const DxfOrigin* origin) {
    DxfAttributeDefinition mapped = attributeDefinitionToDxf(definition);
    if (!origin) return mapped;
    decltype(origin->definitions)::const_iterator found;
    if (isAlive(origin->definitions, definition, found) && found->second.second.asMapped == mapped) {
        DxfAttributeDefinition out = found->second.second.fromFile;
        out.common.handle = definition.handleText();
        return out;
    }
    mapped.common.handle = definition.handleText();
    return mapped;
}

std::map<QString, DimensionStyleSize> dimensionStyleSizes(const DxfDrawing& drawing) {
    std::map<QString, DimensionStyleSize> sizes;
    for (const DxfTable& table : drawing.tables) {
        if (table.type != QLatin1String("DIMSTYLE")) continue;
        for (const DxfTableEntry& entry : table.entries) {
            DimensionStyleSize size;
            for (const DxfGroup& group : entry.groups) {
                bool ok = false;
                const double value = group.value.trimmed().toDouble(&ok);
                if (!ok || !(value > 0)) continue;
                if (group.code == 140) size.textHeight = value;
                if (group.code == 40) size.scale = value;
            }
            sizes[entry.name.toUpper()] = size;
        }
    }
    return sizes;
}

}  // namespace

// ------------------------------------------------------------------------------------ load

namespace {

// A quick digest of a file's bytes, to tell whether the file changed between two reads: a
// word at a time, as the file may be hundreds of megabytes.
std::uint64_t fingerprintOf(std::string_view data) {
    std::uint64_t h = data.size();
    std::size_t i = 0;
    for (; i + 8 <= data.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data.data() + i, 8);
        h = std::rotl(h ^ word, 29) * 0x9E3779B97F4A7C15ull;
    }
    for (; i < data.size(); ++i) h = std::rotl(h ^ static_cast<unsigned char>(data[i]), 29) * 0x9E3779B97F4A7C15ull;
    return h;
}

// Does the host's form of an entity say all that its file form says? Handles are left out:
// they are the writer's to give. `read` is changed on the way.
bool mapsBackWhole(DxfEntity& read, const Entity& made) {
    // What the host does not model is kept for these whatever it holds.
    if (std::holds_alternative<DxfUnknown>(read.geometry) || std::holds_alternative<DxfDimension>(read.geometry))
        return false;
    read.common.handle.clear();
    read.common.paperSpace = false;
    if (auto* insert = std::get_if<DxfInsert>(&read.geometry))
        for (DxfAttribute& attribute : insert->attributes) attribute.common.handle.clear();
    return entityToDxf(made) == read;
}

// Makes host entities of the entities a reader hands on, and keeps the records of those
// whose file form says more than the host's.
class EntityBuilder : public DxfEntitySink {
public:
    explicit EntityBuilder(DxfFileContent& content) : content_(content) {}

    void take(DxfEntity&& entity, std::size_t offset, std::size_t length, const DxfHeader& header) override {
        content_.built.push_back(build(std::move(entity), offset, length, header));
    }

    void takeInBlock(std::size_t block, DxfEntity&& entity, std::size_t offset, std::size_t length,
                     const DxfHeader& header) override {
        content_.builtInBlocks.push_back(build(std::move(entity), offset, length, header));
        if (content_.inBlock.size() <= block) content_.inBlock.resize(block + 1, 0);
        ++content_.inBlock[block];
    }

private:
    DxfFileContent::Built build(DxfEntity&& entity, std::size_t offset, std::size_t length, const DxfHeader& header) {
        if (length > std::numeric_limits<std::uint32_t>::max())
            throw DxfError(content_.path, QStringLiteral("an entity of the drawing is too large to load"));
        const double dimScale = header.dimScale > 0 ? header.dimScale : 1.0;
        content_.handles.add(entity.common.handle);
        if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry))
            for (const DxfAttribute& a : insert->attributes) content_.handles.add(a.common.handle);
        DxfFileContent::Built built{withFileHandles(entityFromDxf(entity, dimScale), entity),
                                    {},
                                    false,
                                    entity.common.paperSpace,
                                    std::holds_alternative<DxfDimension>(entity.geometry)};
        keepForDrawing(*built.entity, entity);
        if (!mapsBackWhole(entity, *built.entity)) {
            built.span = RecordArena::span(offset, length);
            built.kept = true;
        }
        return built;
    }

    DxfFileContent& content_;
};

using DimensionSizes = std::map<QString, DimensionStyleSize>;

// Calls `take` with the handle of every entity of the drawing (attributes and attribute
// definitions included), as its file spelt it.
template <class Take>
void forEachEntityHandle(const DxfDrawing& drawing, Take take) {
    auto add = [&take](const std::vector<DxfEntity>& entities) {
        for (const DxfEntity& e : entities) {
            take(e.common.handle);
            if (const auto* insert = std::get_if<DxfInsert>(&e.geometry))
                for (const DxfAttribute& a : insert->attributes) take(a.common.handle);
        }
    };
    add(drawing.entities);
    for (const DxfBlock& b : drawing.blocks) {
        add(b.entities);
        for (const DxfAttributeDefinition& d : b.attributeDefinitions) take(d.common.handle);
    }
    for (const DxfLayout& layout : drawing.layouts) add(layout.entities);
}

// The handles a drawing given whole (not read from a file's bytes) holds: its entities' and
// its objects'.
std::vector<std::uint64_t> handlesOf(const DxfDrawing& drawing) {
    std::vector<std::uint64_t> handles;
    auto take = [&handles](const QString& handle) {
        if (const std::uint64_t value = fileHandle(handle)) handles.push_back(value);
    };
    forEachEntityHandle(drawing, take);
    for (const DxfObject& object : drawing.objects) take(object.handle);
    return handles;
}

// Files written by small tools may give one handle to several entities. Every entity is loaded
// all the same, under a handle of its own; the command line says how many shared one.
void reportSharedHandles(const DxfDrawing& drawing, SharedHandles handles, MemoryDocument& into) {
    forEachEntityHandle(drawing, [&handles](const QString& handle) { handles.add(handle); });
    if (const std::size_t shared = handles.repeated(); shared > 0)
        into.commandLine().prompt(sharedHandlesNotice(shared));
}

// What both ways of loading share. The drawing's model-space and active-layout entities come
// from `drawing.entities` and then from `more`, called with the model and paper spaces; a
// block's from its DxfBlock and then from `inBlock`, called with its index and the block. The
// origin takes the drawing's entities over; `more` and `inBlock` give it `placesMore` places.
template <class More, class InBlock>
void fill(DxfDrawing& drawing, MemoryDocument& into, DxfOrigin* origin, More more, InBlock inBlock,
          SharedHandles handedOnHandles = {}, std::size_t placesMore = 0) {
    // What a file holds is the drawing's, not a change a caller made.
    const OwnWork reading(into.host());
    reportSharedHandles(drawing, std::move(handedOnHandles), into);
    // New entities get handles above every one the file gave out, also those it no longer holds.
    into.raiseHandleSeed(drawing.header.handleSeed);
    if (origin) {
        *origin = DxfOrigin{};
        origin->header = drawing.header;
        origin->linetypes = drawing.linetypes;
        origin->tables = drawing.tables;
        origin->classes = drawing.classes;
        origin->objects = drawing.objects;
        origin->notKept = drawing.notKept;
        for (const DxfLayout& layout : drawing.layouts) origin->layoutSettings[layout.name.toUpper()] = layout.settings;
    }
    LinetypeTable& linetypes = into.linetypes();
    linetypes.clear();
    for (const DxfLinetype& linetype : drawing.linetypes) {
        linetypes.setPattern(linetype.name, linetype.pattern);
        linetypes.setFigures(linetype.name, linetypeFiguresOf(linetype.elements));
    }
    readMultilineStyles(drawing.objects, into.multilineStyles());
    for (const DxfLayer& l : drawing.layers) {
        if (l.name.isEmpty()) continue;
        linetypes.setLayerLinetype(l.name, l.linetype);
        auto layer = into.layerTable().addAsStored(l.name);
        layer->setColor(static_cast<std::int16_t>(l.color >= 1 && l.color <= 255 ? l.color : 7));
        layer->setLayerOn(l.on);
        layer->setFreeze(l.frozen);
        layer->setLock(l.locked);
        if (const auto own = into.layerTable().find(l.name)) {
            for (const DxfGroup& group : l.extra) {
                bool ok = false;
                const int value = group.value.trimmed().toInt(&ok);
                if (!ok) continue;
                if (group.code == 420) own->setTrueColor(0x1000000u | (static_cast<std::uint32_t>(value) & 0xFFFFFFu));
                if (group.code == 370 && value >= -3 && value <= 211) own->setLineweight(static_cast<std::int16_t>(value));
            }
        }
        if (origin) origin->layers[l.name.toUpper()] = {l, layerToDxf(*layer)};
    }
    for (const DxfTextStyle& s : drawing.textStyles) {
        if ((s.flags & 1) != 0 || s.name.isEmpty()) {
            if (origin) origin->shapeFiles.push_back(s);
            continue;
        }
        auto style = into.TextStyles()->Add(s.name);
        if (!s.fontFile.isEmpty()) style->setFontFile(s.fontFile);
        if (s.height >= 0) style->setHeight(s.height);
        if (s.widthFactor > 0) style->setWidth(s.widthFactor);
        if (auto own = std::dynamic_pointer_cast<MemoryTextStyle>(style)) own->setVertical((s.flags & 4) != 0);
        if (origin) origin->styles[s.name.toUpper()] = {s, styleToDxf(*style)};
    }

    const double dimScale = drawing.header.dimScale > 0 ? drawing.header.dimScale : 1.0;
    DimensionSizes dimensionSizes = dimensionStyleSizes(drawing);
    if (origin) {
        std::size_t count = drawing.entities.size();
        for (const DxfBlock& b : drawing.blocks) count += b.entities.size();
        for (const DxfLayout& layout : drawing.layouts) count += layout.entities.size();
        origin->held.reserve(count);
        origin->places.reserve(count + placesMore);
    }
    // Entities given in DXF form: the origin keeps that form.
    auto take = [&](Block& container, DxfEntity& source) {
        EntityPtr made = withFileHandles(entityFromDxf(source, dimScale), source);
        keepForDrawing(*made, source);
        EntityPtr entity = container.AddEntity(std::move(made));
        if (auto* dimension = dynamic_cast<Dimension*>(entity.get()))
            applyDimensionStyle(*dimension, source, dimensionSizes);
        if (!origin) return;
        trackMotion(*entity);
        origin->places.push_back({entity.get(), entity, {}, static_cast<std::uint32_t>(origin->held.size())});
        origin->held.push_back(std::move(source));
    };
    // Every definition exists before any reference to it is made, for the references' extents.
    for (const DxfBlock& b : drawing.blocks) into.Blocks()->Add(b.basePoint, b.name);
    for (std::size_t i = 0; i < drawing.blocks.size(); ++i) {
        DxfBlock& b = drawing.blocks[i];
        auto block = into.Blocks()->Item(b.name);
        for (DxfEntity& e : b.entities) take(*block, e);
        inBlock(i, *block, dimensionSizes);
        for (const DxfAttributeDefinition& d : b.attributeDefinitions) {
            auto made = attributeDefinitionFromDxf(d);
            made->presetHandle(fileHandle(d.common.handle));
            if (origin) made->trackMotion();
            EntityPtr definition = block->AddEntity(made);
            if (origin) {
                auto typed = entityAs<AttributeDefinition>(definition);
                origin->definitions[definition.get()] = {definition, {d, attributeDefinitionToDxf(*typed)}};
            }
        }
    }
    auto model = into.ModelSpace();
    auto paper = into.PaperSpace();
    for (DxfEntity& e : drawing.entities) take(e.common.paperSpace ? *paper : *model, e);
    drawing.entities = {};
    more(*model, *paper, dimScale, dimensionSizes);
    for (DxfLayout& layout : drawing.layouts) {
        if (isModelSpaceName(layout.blockName)) {
            into.renameLayout(0, layout.name);
        } else if (isActivePaperSpaceName(layout.blockName)) {
            into.renameLayout(1, layout.name);
        } else {
            EntityContainer& space = into.addLayout(layout.name);
            for (DxfEntity& e : layout.entities) take(space, e);
            layout.entities = {};
        }
    }
    applyDrawOrders(drawing.drawOrders, drawing.layouts, into);
    if (origin) {
        std::sort(origin->places.begin(), origin->places.end(),
                  [](const DxfOrigin::Place& a, const DxfOrigin::Place& b) { return a.entity < b.entity; });
        origin->dimScale = dimScale;
        origin->dimensionSizes = std::move(dimensionSizes);
    }

    into.SetVariable(QStringLiteral("DIMSCALE"), dimScale);
    // A current style or layer the tables lack leaves the drawing's default.
    try {
        into.SetVariable(QStringLiteral("TEXTSTYLE"), drawing.header.textStyle);
    } catch (const cad::Error&) {}
    try {
        into.SetVariable(QStringLiteral("CLAYER"), drawing.header.currentLayer);
    } catch (const cad::Error&) {}
    // The drawing's scale of its linetypes' dashes.
    if (const DxfHeader::Variable* ltscale = headerVariable(drawing.header, QStringLiteral("$LTSCALE"))) {
        for (const DxfGroup& group : ltscale->groups) {
            bool ok = false;
            const double value = group.value.trimmed().toDouble(&ok);
            if (group.code == 40 && ok && value > 0 && std::isfinite(value))
                into.SetVariable(QStringLiteral("LTSCALE"), value);
        }
    }
    readPointStyle(drawing.header, into);
    // Whether lineweights and spline frames show, and how linetypes are scaled in a layout's
    // viewports.
    for (const auto& [name, code] : kShownSwitches) {
        const DxfHeader::Variable* variable = headerVariable(drawing.header, QLatin1Char('$') + name);
        for (const DxfGroup& group : variable ? variable->groups : std::vector<DxfGroup>{}) {
            bool ok = false;
            const int value = group.value.trimmed().toInt(&ok);
            if (group.code == code && ok) into.SetVariable(name, std::int16_t(value != 0 ? 1 : 0));
        }
    }
    // The drawing's own running object snaps; a file without them keeps the new drawing's.
    if (const DxfHeader::Variable* osmode = headerVariable(drawing.header, kOsmodeVariable)) {
        for (const DxfGroup& group : osmode->groups) {
            bool ok = false;
            const int value = group.value.trimmed().toInt(&ok);
            if (group.code == 70 && ok && value >= 0 && value <= std::numeric_limits<std::int16_t>::max())
                into.SetVariable(QStringLiteral("OSMODE"), std::int16_t(value));
        }
    }
}

}  // namespace

QString sharedHandlesNotice(std::size_t count) {
    return QStringLiteral("%1 objects of the drawing shared a handle with another: each was given a handle of its own.")
        .arg(count);
}

void loadDxfDrawing(const DxfDrawing& drawing, MemoryDocument& into, DxfOrigin* origin) {
    loadDxfDrawing(DxfDrawing(drawing), into, origin);
}

void loadDxfDrawing(DxfDrawing&& drawing, MemoryDocument& into, DxfOrigin* origin) {
    into.reserveHandles(handlesOf(drawing));
    fill(
        drawing, into, origin, [](Block&, Block&, double, const DimensionSizes&) {},
        [](std::size_t, Block&, const DimensionSizes&) {});
}

namespace {

std::shared_ptr<DxfFileContent> contentOf(const QByteArray& bytes, const QString& path, bool keepBytes) {
    auto content = std::make_shared<DxfFileContent>();
    content->path = path;
    content->records = std::make_shared<RecordArena>(bytes);
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    content->size = data.size();
    content->fingerprint = fingerprintOf(data);
    EntityBuilder builder(*content);
    content->drawing = readDxfData(data, path, builder);
    if (keepBytes) content->bytes = bytes;
    return content;
}

}  // namespace

std::shared_ptr<DxfFileContent> readDxfContent(const QString& path, int drawings) {
    const QByteArray bytes = readDxfFile(path);
    std::shared_ptr<DxfFileContent> content = contentOf(bytes, path, drawings > 1);
    // The bytes stay with the first drawing: its save writes them back with the host's changes.
    content->fileBytes = bytes;
    return content;
}

void loadDxfContent(DxfFileContent& content, MemoryDocument& into, DxfOrigin* origin) {
    if (content.taken) {
        // The entities went to the first drawing: this one gets those of the bytes kept for
        // it, or of the file read again.
        if (!content.bytes.isNull()) {
            std::shared_ptr<DxfFileContent> again = contentOf(content.bytes, content.path, true);
            again->fileBytes = content.bytes;
            loadDxfContent(*again, into, origin);
            return;
        }
        std::shared_ptr<DxfFileContent> again = readDxfContent(content.path);
        if (again->size != content.size || again->fingerprint != content.fingerprint)
            throw DxfError(content.path, QStringLiteral("the file changed after it was read"));
        loadDxfContent(*again, into, origin);
        return;
    }
    content.taken = true;
    std::deque<DxfFileContent::Built> built = std::move(content.built);
    std::deque<DxfFileContent::Built> builtInBlocks = std::move(content.builtInBlocks);
    const std::vector<std::uint32_t> inBlock = std::move(content.inBlock);
    content.built = {};
    content.builtInBlocks = {};
    content.inBlock = {};
    std::unique_ptr<DxfEntityRereader> rereader;
    // Each taken from the front, so that what was built goes as the drawing takes it in.
    auto add = [&](std::deque<DxfFileContent::Built>& from, Block& container, const DimensionSizes& dimensionSizes) {
        DxfFileContent::Built& b = from.front();
        EntityPtr entity = std::move(b.entity);
        container.AddEntity(entity);
        if (b.dimension) {
            if (!rereader) rereader = std::make_unique<DxfEntityRereader>(content.drawing.header);
            if (auto* dimension = dynamic_cast<Dimension*>(entity.get()))
                applyDimensionStyle(*dimension, rereader->read(content.records->at(b.span)), dimensionSizes);
        }
        if (origin) {
            trackMotion(*entity);
            if (b.kept) origin->places.push_back({entity.get(), entity, b.span, DxfOrigin::kNotHeld});
        }
        from.pop_front();
    };
    auto entities = [&](Block& model, Block& paper, double, const DimensionSizes& dimensionSizes) {
        if (origin) origin->records = content.records;
        into.reserveEntities(built.size());
        into.modelSpace().reserve(built.size());
        while (!built.empty()) add(built, built.front().paperSpace ? paper : model, dimensionSizes);
    };
    auto blockEntities = [&](std::size_t index, Block& block, const DimensionSizes& dimensionSizes) {
        if (index >= inBlock.size()) return;
        if (origin) origin->records = content.records;
        for (std::uint32_t i = 0; i < inBlock[index]; ++i) add(builtInBlocks, block, dimensionSizes);
    };
    SharedHandles handles = std::move(content.handles);
    content.handles = {};
    const QByteArray& bytes = content.bytes.isNull() ? content.fileBytes : content.bytes;
    try {
        // Known before the first entity is taken in, so that an entity whose handle an earlier
        // one took gets one that no record of the file has.
        const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // Where the file's records stand, for every save; a file whose records a save could not
        // find is told so by the save.
        std::shared_ptr<const KeptFileIndex> index;
        std::vector<std::uint64_t> fileHandles;
        try {
            index = std::make_shared<const KeptFileIndex>(indexKeptFile(data, content.path, &fileHandles));
        } catch (const DxfError&) {
            fileHandles = recordHandles(data);
        }
        into.reserveHandles(std::move(fileHandles));
        auto kept = [](const std::deque<DxfFileContent::Built>& from) {
            return std::count_if(from.begin(), from.end(), [](const DxfFileContent::Built& b) { return b.kept; });
        };
        fill(content.drawing, into, origin, entities, blockEntities, std::move(handles),
             static_cast<std::size_t>(kept(built) + kept(builtInBlocks)));
        if (origin) {
            MemoryLayers& layers = into.layerTable();
            for (int i = 0; i < layers.Count(); ++i) origin->loadedLayers.insert(layers.Item(i)->Name().toUpper());
            MemoryTextStyles& styles = into.styleTable();
            for (int i = 0; i < styles.Count(); ++i) origin->loadedStyles.insert(styles.Item(i)->Name().toUpper());
            origin->fileBytes = bytes;
            origin->fileIndex = std::move(index);
        }
    } catch (const DxfError& error) {
        if (!error.fileName().isEmpty()) throw;
        throw DxfError(content.path, error.reason(), error.line());
    } catch (const cad::Error& error) {
        // The reader checks what the drawing database refuses; should a value still pass it,
        // the refusal names the file all the same.
        throw DxfError(content.path, error.description());
    }
}

// ------------------------------------------------------------------------------------ save

namespace {

// The entities of a host drawing for a save, each made into its DXF form when the writer
// asks for it: model space and the active layout's (those given), then every other layout's.
// Dimensions without a block of their graphics get one, among `moreBlocks`.
class HostEntities : public DxfEntitySource {
public:
    HostEntities(const MemoryDocument& from, std::vector<EntityPtr> entities, const DxfOrigin* origin)
        : from_(from), entities_(std::move(entities)), origin_(origin), dimensionBlocks_(from.blockTable()),
          paper_(from.blockTable().find(QStringLiteral("*Paper_Space"))) {}

    void forEach(int layout, const std::function<void(const DxfEntity&)>& put) override {
        if (layout < 0) {
            for (const EntityPtr& e : entities_) {
                if (!e || e->isErased()) continue;
                DxfEntity d = entityOut(*e, origin_);
                d.common.paperSpace = paper_ && e->owner() == paper_;
                dimensionBlocks_.give(*e, d, graphics_);
                put(d);
            }
            return;
        }
        for (const EntityPtr& e : from_.layouts().at(static_cast<std::size_t>(layout)).space->entities()) {
            DxfEntity d = entityOut(*e, origin_);
            d.common.paperSpace = true;
            dimensionBlocks_.give(*e, d, graphics_);
            put(d);
        }
    }

    const std::vector<DxfBlock>& moreBlocks() const override { return graphics_; }

    // The blocks of the drawing, made here so that their dimensions' blocks come first.
    std::vector<DxfBlock> blocks() {
        std::vector<DxfBlock> out;
        MemoryBlocks& blocks = from_.blockTable();
        for (int i = 0; i < blocks.Count(); ++i) {
            auto block = blocks.Item(i);
            if (block->IsLayout()) continue;
            DxfBlock b;
            b.name = block->Name();
            b.basePoint = block->Origin();
            if (b.name.startsWith(QLatin1Char('*'))) b.flags |= 1;
            for (int k = 0; k < block->Count(); ++k) {
                EntityPtr e = block->Item(k);
                if (auto definition = entityAs<AttributeDefinition>(e)) {
                    b.attributeDefinitions.push_back(definitionOut(*definition, origin_));
                    b.flags |= 2;
                } else {
                    b.entities.push_back(entityOut(*e, origin_));
                    dimensionBlocks_.give(*e, b.entities.back(), graphics_);
                }
            }
            out.push_back(std::move(b));
        }
        return out;
    }

private:
    const MemoryDocument& from_;
    std::vector<EntityPtr> entities_;
    const DxfOrigin* origin_;
    DimensionBlocks dimensionBlocks_;
    const EntityOwner* paper_;
    std::vector<DxfBlock> graphics_;
};

// The drawing without its entities, which `entities` hands over.
DxfDrawing frameOut(const MemoryDocument& from, const DxfOrigin* origin, HostEntities& entities) {
    DxfDrawing out;
    if (origin) {
        out.header = origin->header;
        out.linetypes = origin->linetypes;
        out.tables = origin->tables;
        out.classes = origin->classes;
        out.objects = origin->objects;
        out.notKept = origin->notKept;
    }
    out.header.acadVersion = QStringLiteral("AC1015");
    out.header.handleSeed = 0;
    out.header.dimScale = from.variables().get(QStringLiteral("DIMSCALE")).toDouble();
    out.header.textStyle = from.variables().get(QStringLiteral("TEXTSTYLE")).toText();
    out.header.currentLayer = from.variables().get(QStringLiteral("CLAYER")).toText();
    // The running snaps go with the drawing; a file without them opens with a new drawing's.
    const int osmodeValue = from.variables().get(QStringLiteral("OSMODE")).toInt();
    const DxfGroup osmode{70, QString::number(osmodeValue)};
    if (DxfHeader::Variable* kept = headerVariable(out.header, kOsmodeVariable))
        kept->groups = {osmode};
    else if (osmodeValue != kDefaultOsmode)
        out.header.others.push_back({kOsmodeVariable, {osmode}});

    for (const auto& [name, code] : kShownSwitches) {
        const int value = from.variables().get(name).toInt();
        const DxfGroup group{code, QString::number(value)};
        const QString headerName = QLatin1Char('$') + name;
        if (DxfHeader::Variable* kept = headerVariable(out.header, headerName)) {
            // A value that means the same is written as the file gave it.
            bool ok = false;
            const int given = kept->groups.size() == 1 ? kept->groups[0].value.trimmed().toInt(&ok) : 0;
            if (!ok || (given != 0) != (value != 0)) kept->groups = {group};
        } else if (value != (name == QLatin1String("PSLTSCALE") ? 1 : 0)) {
            out.header.others.push_back({headerName, {group}});
        }
    }

    MemoryLayers& layers = from.layerTable();
    for (int i = 0; i < layers.Count(); ++i) {
        DxfLayer layer = layerToDxf(*layers.Item(i));
        if (origin) {
            const auto it = origin->layers.find(layer.name.toUpper());
            if (it != origin->layers.end() && it->second.second == layer) layer = it->second.first;
        }
        out.layers.push_back(layer);
    }
    MemoryTextStyles& styles = from.styleTable();
    for (int i = 0; i < styles.Count(); ++i) {
        DxfTextStyle style = styleToDxf(*styles.Item(i));
        if (origin) {
            const auto it = origin->styles.find(style.name.toUpper());
            if (it != origin->styles.end() && it->second.second == style) style = it->second.first;
        }
        out.textStyles.push_back(style);
    }
    if (origin) out.textStyles.insert(out.textStyles.end(), origin->shapeFiles.begin(), origin->shapeFiles.end());
    out.blocks = entities.blocks();
    return out;
}

// Every layout of the drawing, without entities.
std::vector<DxfLayout> layoutsOut(const MemoryDocument& from, const DxfOrigin* origin) {
    auto settingsOf = [origin](const QString& name) {
        if (!origin) return std::vector<DxfGroup>{};
        const auto found = origin->layoutSettings.find(name.toUpper());
        return found == origin->layoutSettings.end() ? std::vector<DxfGroup>{} : found->second;
    };
    std::vector<DxfLayout> out;
    const auto& layouts = from.layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        DxfLayout layout;
        layout.name = layouts[i].name;
        layout.blockName = i == 0 ? QStringLiteral("*Model_Space") : layouts[i].space->name();
        layout.tabOrder = static_cast<int>(i);
        layout.settings = settingsOf(layout.name);
        out.push_back(std::move(layout));
    }
    return out;
}

// The drawing with every entity in it.
DxfDrawing withEveryEntity(DxfDrawing out, HostEntities& entities) {
    entities.forEach(-1, [&out](const DxfEntity& e) { out.entities.push_back(e); });
    for (std::size_t i = 0; i < out.layouts.size(); ++i) {
        if (isModelSpaceName(out.layouts[i].blockName) || isActivePaperSpaceName(out.layouts[i].blockName)) continue;
        entities.forEach(static_cast<int>(i), [&](const DxfEntity& e) { out.layouts[i].entities.push_back(e); });
    }
    out.blocks.insert(out.blocks.end(), entities.moreBlocks().begin(), entities.moreBlocks().end());
    return out;
}

std::vector<EntityPtr> wholeDrawingEntities(const MemoryDocument& from) {
    const auto& layouts = from.layouts();
    std::vector<EntityPtr> entities = layouts[0].space->entities();
    const std::vector<EntityPtr> paper = layouts[1].space->entities();
    entities.insert(entities.end(), paper.begin(), paper.end());
    return entities;
}

}  // namespace

DxfDrawing saveDxfDrawing(const MemoryDocument& from, const std::vector<EntityPtr>& entities, const DxfOrigin* origin) {
    HostEntities source(from, entities, origin);
    return withEveryEntity(frameOut(from, origin, source), source);
}

DxfDrawing saveWholeDxfDrawing(const MemoryDocument& from, const DxfOrigin* origin) {
    HostEntities source(from, wholeDrawingEntities(from), origin);
    DxfDrawing out = frameOut(from, origin, source);
    out.layouts = layoutsOut(from, origin);
    return withEveryEntity(std::move(out), source);
}

// ---------------------------------------------------------------------------- the files

const DxfOrigin* DxfDrawingFiles::originOf(const MemoryDocument& document) {
    const auto it = origins_.find(&document);
    if (it == origins_.end()) return nullptr;
    if (it->second.document.lock().get() != &document) {
        // Another drawing now lives where a closed one did.
        origins_.erase(it);
        return nullptr;
    }
    return it->second.origin.get();
}

std::function<void(MemoryDocument&)> DxfDrawingFiles::read(const QString& path, int drawings) {
    std::shared_ptr<DxfFileContent> content = readDxfContent(path, drawings);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return [this, content, absolute](MemoryDocument& into) {
        auto origin = std::make_shared<DxfOrigin>();
        loadDxfContent(*content, into, origin.get());
        const DxfDrawing* drawing = &content->drawing;
        origins_[&into] = {into.weak_from_this(), origin};
        into.setFilePath(absolute);
        into.markSaved();
        if (drawing->header.codePageAssumed) {
            const QString note =
                QStringLiteral("%1 names no code page: its text was read as %2.")
                    .arg(QFileInfo(absolute).fileName(), drawing->header.codePage == QLatin1String("ANSI_949")
                                                             ? QStringLiteral("ANSI_949 (Korean)")
                                                             : QStringLiteral("ANSI_1252 (Western)"));
            into.setFileNote(note);
            into.showPrompt(note);
        }
    };
}

void DxfDrawingFiles::save(const QString& path, const MemoryDocument& from, const std::vector<EntityPtr>& entities) {
    const DxfOrigin* origin = originOf(from);
    HostEntities source(from, entities, origin);
    const DxfDrawing frame = frameOut(from, origin, source);
    DxfSave save(frame, source);
    save.write(path, thumbnailOf(from, entities));
}

std::vector<QString> DxfDrawingFiles::saveDrawing(const QString& path, MemoryDocument& from) {
    const DxfOrigin* origin = originOf(from);
    // A drawing read from a file is saved as that file with the host's changes put in; the
    // host's own form is for the drawings it made.
    if (origin && !origin->fileBytes.isEmpty()) {
        // The preview is of model space.
        const QByteArray thumbnail = thumbnailOf(from, from.layouts().front().space->liveEntities());
        std::vector<QString> notices;
        try {
            notices = saveKept(from, *origin, thumbnail, path);
        } catch (const DxfError& error) {
            if (!error.fileName().isEmpty()) throw;
            throw DxfError(path, error.reason());
        }
        for (const QString& notice : notices) from.showPrompt(notice);
        from.setFilePath(QFileInfo(path).absoluteFilePath());
        from.markSaved();
        return {};
    }
    HostEntities source(from, wholeDrawingEntities(from), origin);
    DxfDrawing frame = frameOut(from, origin, source);
    frame.layouts = layoutsOut(from, origin);
    DxfSave save(frame, source);
    const std::vector<QString> lost = save.unsavedParts();
    if (!lost.empty()) {
        QStringList parts;
        for (const auto& part : lost) parts << part;
        from.showPrompt(QStringLiteral("Warning: %1 cannot be saved in %2: %3.")
                            .arg(lost.size() == 1 ? QStringLiteral("this part of the drawing")
                                                  : QStringLiteral("these parts of the drawing"),
                                 QFileInfo(path).fileName(), parts.join(QStringLiteral(", "))));
    }
    // The preview is of model space.
    save.write(path, thumbnailOf(from, from.layouts().front().space->liveEntities()));
    from.setFilePath(QFileInfo(path).absoluteFilePath());
    from.markSaved();
    return lost;
}

QByteArray DxfDrawingFiles::thumbnailOf(const MemoryDocument& from, const std::vector<EntityPtr>& entities) const {
    if (!thumbnails_) return {};
    // The preview is an extra: a drawing without one (a null image) is written without the section.
    const QImage preview = thumbnails_(from, entities);
    return preview.isNull() ? QByteArray() : ui::DibFromImage(preview);
}

}  // namespace cad::memory
