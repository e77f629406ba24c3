/*
 * Turns a drawing file into a block of another drawing. blockFromDrawing reads the file into a
 * separate MemoryDocument. gather() then walks its model space, and recursively the blocks it
 * references, collecting the layer, text style and block names it needs. Only after that are the
 * layers, styles, nested blocks and finally the new block added to `into`. Names are compared
 * without regard to case throughout.
 */
#include "platform/cad/memory/DrawingBlock.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"

#include <QFileInfo>

#include <set>
#include <vector>

namespace cad::memory {

namespace {

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
using NameSet = std::set<QString, CaseInsensitiveLess>;

// What the entities of the file's model space need of `into`, gathered before anything changes.
struct Needs {
    NameSet layers;
    NameSet styles;
    // gather() appends a definition after recursing into it, so inner definitions come before the
    // ones that use them.
    std::vector<const EntityContainer*> blocks;  // definitions `into` lacks, nested ones first
    NameSet seen;
};

void gather(const MemoryDocument& drawing, const MemoryDocument& into, const std::vector<EntityPtr>& entities,
            Needs& needs) {
    for (const auto& e : entities) {
        needs.layers.insert(e->layerName());
        const QString style = e->filterStyleName();
        if (!style.isEmpty()) needs.styles.insert(style);
        const QString block = e->filterBlockName();
        // A name enters seen before its definition is walked, so a block referring back to itself
        // stops here. A block `into` already holds is skipped together with its contents.
        if (block.isEmpty() || !needs.seen.insert(block).second || into.blockTable().find(block)) continue;
        const EntityContainer* definition = drawing.blockTable().find(block);
        // A name with no definition in the file contributes nothing.
        if (!definition) continue;
        gather(drawing, into, definition->entities(), needs);
        needs.blocks.push_back(definition);
    }
}

void copyLayers(MemoryDocument& drawing, MemoryDocument& into, const NameSet& names) {
    for (const QString& name : names) {
        if (into.layerTable().find(name)) continue;
        auto from = drawing.layerTable().find(name);
        // A layer the file does not define is still created under the name as used, with default
        // properties.
        auto layer = into.layerTable().addAsStored(from ? from->name() : name);
        if (!from) continue;
        layer->setColor(from->Color());
        layer->setLayerOn(from->LayerOn());
        layer->setFreeze(from->Freeze());
        layer->setLock(from->Lock());
    }
}

void copyStyles(MemoryDocument& drawing, MemoryDocument& into, const NameSet& names) {
    for (const QString& name : names) {
        if (into.styleTable().find(name)) continue;
        auto from = drawing.styleTable().find(name);
        // As with layers, a style missing from the file is added by name with default properties.
        auto style = into.styleTable().Add(from ? from->name() : name);
        if (!from) continue;
        style->setFontFile(from->FontFile());
        style->setHeight(from->Height());
        style->setWidth(from->Width());
    }
}

void fill(MemoryDocument& into, const QString& name, const Point3& origin, const std::vector<EntityPtr>& entities) {
    into.blockTable().Add(origin, name);
    EntityContainer* definition = into.blockTable().find(name);
    // Entities are copied detached, so the block shares nothing with the file's document.
    for (const auto& e : entities) definition->appendCopy(e->detachedCopy());
}

}  // namespace

bool namesDrawingFile(const MemoryDocument& document, const QString& name) {
    if (name.isEmpty() || document.blockTable().find(name)) return false;
    // A name ending in the extension counts even if no such file exists; blockFromDrawing then
    // fails FileError.
    return name.endsWith(DrawingExtension, Qt::CaseInsensitive) || QFileInfo(name).isFile();
}

QString blockFromDrawing(MemoryDocument& into, const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) fail(ErrorKind::FileError, QStringLiteral("Drawing file not found: %1").arg(path));
    const QString name = info.completeBaseName();
    if (name.trimmed().isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid block name: %1").arg(path));
    // An existing block is returned under its stored spelling, and the file is not read.
    if (const EntityContainer* existing = into.blockTable().find(name)) return existing->name();
    if (!into.host().files) fail(ErrorKind::FileError, QStringLiteral("Cannot read %1").arg(path));

    // The file is read aside, so one that cannot be read leaves the drawing as it was.
    auto drawing = MemoryDocument::create(into.hostPtr(), info.fileName());
    // Nothing has been written to `into` yet, so a load that fails leaves it as it was.
    into.host().files->load(path, *drawing);
    const std::vector<EntityPtr> entities = drawing->modelSpaceEntities();
    Needs needs;
    gather(*drawing, into, entities, needs);

    copyLayers(*drawing, into, needs.layers);
    copyStyles(*drawing, into, needs.styles);
    // Definitions are filled in gather's order, inner ones first.
    for (const EntityContainer* block : needs.blocks) fill(into, block->name(), block->origin(), block->entities());
    // The file's model space becomes the block, with its base point at the origin.
    fill(into, name, Point3{}, entities);
    return name;
}

}  // namespace cad::memory
