#pragma once

#include "platform/cad/Blocks.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/NameIndex.h"

#include <memory>
#include <vector>

namespace cad::memory {

class EntityContainer;

// The block table: model space, paper space, then the definitions in the order they were
// made.
class MemoryBlocks : public Blocks, public DocumentPart {
public:
    MemoryBlocks(MemoryDocument* document, std::shared_ptr<EntityContainer> modelSpace,
                 std::shared_ptr<EntityContainer> paperSpace);

    int Count() override;
    std::shared_ptr<Block> Item(int index) override;
    std::shared_ptr<Block> Item(const QString& name) override;
    std::shared_ptr<Block> Add(const Point3& origin, const QString& name) override;

    EntityContainer* find(const QString& name) const;  // without regard to case
    // Every container in the table's order, for a reader that changes nothing meanwhile.
    const std::vector<std::shared_ptr<EntityContainer>>& containers() const { return blocks_; }
    // The block of a new paper-space layout.
    std::shared_ptr<EntityContainer> addLayout(const QString& name);
    // A definition's content or base point changed: references get new extents. Costs the
    // same however many blocks the drawing holds: a drawing being read calls it for every
    // entity of every definition.
    void definitionChanged();
    // The drawing goes away: its containers and entities answer HostGone.
    void orphanAll();
    // Undo and redo of an Add: the definition leaves the table, or comes back as the last one.
    void takeOut(const std::shared_ptr<EntityContainer>& block);
    void putBack(const std::shared_ptr<EntityContainer>& block);

private:
    void append(std::shared_ptr<EntityContainer> block);

    std::vector<std::shared_ptr<EntityContainer>> blocks_;
    // Model space, paper space and the other layouts: what holds references told of a change.
    std::vector<EntityContainer*> layouts_;
    NameIndex index_;
};

}  // namespace cad::memory
