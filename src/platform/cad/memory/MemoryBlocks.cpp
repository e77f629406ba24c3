#include "platform/cad/memory/MemoryBlocks.h"

#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/UndoHistory.h"

namespace cad::memory {

MemoryBlocks::MemoryBlocks(MemoryDocument* document, std::shared_ptr<EntityContainer> modelSpace,
                           std::shared_ptr<EntityContainer> paperSpace)
    : DocumentPart(document) {
    append(std::move(modelSpace));
    append(std::move(paperSpace));
}

void MemoryBlocks::append(std::shared_ptr<EntityContainer> block) {
    index_.add(block->name(), static_cast<qsizetype>(blocks_.size()));
    if (block->layout()) layouts_.push_back(block.get());
    blocks_.push_back(std::move(block));
}

std::shared_ptr<EntityContainer> MemoryBlocks::addLayout(const QString& name) {
    append(std::make_shared<EntityContainer>(&document(), name, Point3{}, true, false));
    return blocks_.back();
}

int MemoryBlocks::Count() {
    use("Count");
    return static_cast<int>(blocks_.size());
}

std::shared_ptr<Block> MemoryBlocks::Item(int index) {
    use("Item");
    if (index < 0 || index >= static_cast<int>(blocks_.size()))
        fail(ErrorKind::KeyNotFound, QStringLiteral("No block %1").arg(index));
    return blocks_[index];
}

std::shared_ptr<Block> MemoryBlocks::Item(const QString& name) {
    use("Item");
    const qsizetype at = index_.find(name);
    if (at >= 0) return blocks_[static_cast<std::size_t>(at)];
    fail(ErrorKind::KeyNotFound, QStringLiteral("No block named %1").arg(name));
}

std::shared_ptr<Block> MemoryBlocks::Add(const Point3& origin, const QString& name) {
    MemoryDocument& doc = use("Add");
    if (name.trimmed().isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid block name"));
    const qsizetype at = index_.find(name);
    if (at >= 0) return blocks_[static_cast<std::size_t>(at)];
    append(std::make_shared<EntityContainer>(&doc, name, origin, false, false));
    doc.undoHistory().blockAdded(blocks_.back());
    return blocks_.back();
}

EntityContainer* MemoryBlocks::find(const QString& name) const {
    const qsizetype at = index_.find(name);
    return at < 0 ? nullptr : blocks_[static_cast<std::size_t>(at)].get();
}

void MemoryBlocks::definitionChanged() {
    // Every kept box may hold the changed block at some depth: all are forgotten at once, by
    // a count they are kept against, before any reference asks for one again.
    EntityContainer::forgetContentBoxes();
    // A definition holds no block reference that is not drawn through a layout's: the layouts
    // alone keep the boxes of references, and they take the new ones in before their next query.
    for (EntityContainer* layout : layouts_) layout->blockChanged();
}

void MemoryBlocks::takeOut(const std::shared_ptr<EntityContainer>& block) {
    std::erase(blocks_, block);
    std::erase(layouts_, block.get());
    index_.clear();
    for (std::size_t i = 0; i < blocks_.size(); ++i) index_.add(blocks_[i]->name(), static_cast<qsizetype>(i));
    definitionChanged();
}

void MemoryBlocks::putBack(const std::shared_ptr<EntityContainer>& block) {
    if (find(block->name())) return;
    append(block);
    definitionChanged();
}

void MemoryBlocks::orphanAll() {
    orphan();
    for (auto& b : blocks_) {
        b->detachAll();
        b->orphan();
    }
}

}  // namespace cad::memory
