#pragma once

#include "platform/cad/SelectionSets.h"
#include "platform/cad/memory/DocumentPart.h"

#include <memory>
#include <vector>

namespace cad::memory {

class MemorySelectionSet;

class MemorySelectionSets : public SelectionSets, public DocumentPart {
public:
    explicit MemorySelectionSets(MemoryDocument* document);

    int Count() override;
    std::shared_ptr<SelectionSet> Item(const QString& name) override;
    std::shared_ptr<SelectionSet> Item(int index) override;
    std::shared_ptr<SelectionSet> Add(const QString& name) override;

    void remove(const MemorySelectionSet* set);  // by the set's Delete
    void orphanAll();

private:
    std::vector<std::shared_ptr<MemorySelectionSet>> sets_;
};

}  // namespace cad::memory
