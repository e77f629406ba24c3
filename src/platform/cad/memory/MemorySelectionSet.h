#pragma once

#include "platform/cad/SelectionSet.h"
#include "platform/cad/memory/DocumentPart.h"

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
    const std::vector<EntityPtr>& members() const { return members_; }

private:
    MemoryDocument& check(const char* member) const;  // host checks, then SetDeleted
    bool append(const EntityPtr& entity);
    // `distinct`: the list holds each entity once (an area query), so an empty set takes the
    // matches without a membership look-up each.
    void appendMatching(std::vector<EntityPtr> entities, const FilterEvaluator& filter, bool distinct = false);
    // Brings memberSet_ in step with members_ after a bulk append.
    void indexMembers();
    void selectOnScreen(const FilterEvaluator& filter);

    QString name_;
    bool deleted_ = false;
    std::vector<EntityPtr> members_;
    std::unordered_set<const Entity*> memberSet_;
    bool memberSetStale_ = false;
};

}  // namespace cad::memory
