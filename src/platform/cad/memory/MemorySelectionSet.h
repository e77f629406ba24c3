#pragma once

#include "platform/cad/SelectionSet.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/EntityContainer.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace cad::memory {

class FilterEvaluator;

class MemorySelectionSet : public SelectionSet, public DocumentPart {
public:
    MemorySelectionSet(MemoryDocument* document, const QString& name);

    QString Name() override;
    int Count() override;
    EntityPtr Item(int index) override;
    void SelectOnScreen() override;
    void SelectOnScreen(const FilterCodes& codes, const FilterValues& values) override;
    void Select(int mode, const Point3& p1, const Point3& p2, const FilterCodes& codes,
                const FilterValues& values) override;
    void SelectByPolygon(int mode, const std::vector<double>& points, const FilterCodes& codes,
                         const FilterValues& values) override;
    void AddItems(const std::vector<EntityPtr>& entities) override;
    void RemoveItems(const std::vector<EntityPtr>& entities) override;
    void Clear() override;
    void Erase() override;
    void Update() override;
    void Highlight(bool on) override;
    void Delete() override;

    const QString& name() const { return name_; }
    bool isDeleted() const { return deleted_; }
    // Members without host checks (erased ones included), for the host's own use.
    const std::vector<EntityPtr>& members();

protected:
    void walkStarted() override;
    void walkEnded() override;
    const EntityPtr& walkedItem(int index, bool held) override;

private:
    MemoryDocument& check(const char* member) const;  // host checks, then SetDeleted
    // Item's checks; the member's place.
    std::size_t checkedItem(int index) const;
    std::size_t size() const { return areaOwner_ ? areaOrders_.size() : members_.size(); }
    const EntityPtr& memberAt(std::size_t index) const {
        return areaOwner_ ? areaOwner_->at(areaOrders_[index]) : members_[index];
    }
    // Turns the drawing orders of an area selection into members_.
    void unpack();
    bool append(const EntityPtr& entity);
    // `distinct`: the list holds each entity once, so an empty set takes the matches without a
    // membership look-up each.
    void appendMatching(std::vector<EntityPtr> entities, const FilterEvaluator& filter, bool distinct = false);
    // The matches of an area query of model space.
    void appendArea(MemoryDocument& doc, const geometry::Box& area, EntityContainer::AreaRule rule,
                    const std::function<bool(const geometry::Shape&)>& test, const FilterEvaluator& filter);
    // Brings memberSet_ in step with members_ after a bulk append.
    void indexMembers();
    void forgetMembers();
    // A walk's loop may hold a member where members_ keeps it: while a walk runs, the storage
    // members_ is about to move or lose members from is kept as it stands until the walk ends,
    // and members_ goes on in a copy (`copy`) or empty.
    void keepWalked(bool copy);
    // Before a member is appended: keeps the storage if the append would move it.
    void roomToAppend() {
        if (walks_ > 0 && members_.size() == members_.capacity()) keepWalked(true);
    }
    void selectOnScreen(const FilterEvaluator& filter);

    QString name_;
    bool deleted_ = false;
    std::vector<EntityPtr> members_;
    // An area selection into an empty set is kept as drawing orders in model space, which keeps
    // the entities alive: copying and later letting go of a shared pointer per member would
    // cost more than finding them. Any other change of the members unpacks them.
    std::shared_ptr<const EntityContainer> areaOwner_;
    std::vector<std::uint32_t> areaOrders_;  // 32 bits, as the container's orders fit
    std::unordered_set<const Entity*> memberSet_;
    bool memberSetStale_ = false;
    int walks_ = 0;
    // The container whose drawing order the walks running were handed members from, pinned
    // (see EntityContainer::pinOrder) until they end.
    std::vector<std::shared_ptr<const EntityContainer>> walkPinned_;
    std::vector<std::vector<EntityPtr>> walked_;  // storage kept for the walks running
};

}  // namespace cad::memory
