/*
 * Keeps the document's named selection sets in a vector, in the order they were added. Lookup by
 * name is a linear, case-insensitive scan, so "Sel" and "SEL" name the same set. Add refuses empty
 * and duplicate names, and MemorySelectionSet::Delete calls remove to drop a set from the table.
 */
#include "platform/cad/memory/MemorySelectionSets.h"

#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemorySelectionSet.h"

#include <algorithm>

namespace cad::memory {

MemorySelectionSets::MemorySelectionSets(MemoryDocument* document) : DocumentPart(document) {}

int MemorySelectionSets::Count() {
    use("Count");
    return static_cast<int>(sets_.size());
}

std::shared_ptr<SelectionSet> MemorySelectionSets::Item(const QString& name) {
    use("Item");
    for (const auto& s : sets_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0) return s;
    // No set matched, so the name fails with KeyNotFound.
    fail(ErrorKind::KeyNotFound, QStringLiteral("No selection set named %1").arg(name));
}

std::shared_ptr<SelectionSet> MemorySelectionSets::Item(int index) {
    use("Item");
    if (index < 0 || index >= static_cast<int>(sets_.size()))
        fail(ErrorKind::KeyNotFound, QStringLiteral("No selection set %1").arg(index));
    return sets_[index];
}

std::shared_ptr<SelectionSet> MemorySelectionSets::Add(const QString& name) {
    MemoryDocument& doc = use("Add");
    if (name.isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid selection set name"));
    for (const auto& s : sets_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            fail(ErrorKind::DuplicateKey, QStringLiteral("Selection set %1 exists").arg(name));
    sets_.push_back(std::make_shared<MemorySelectionSet>(&doc, name));
    return sets_.back();
}

void MemorySelectionSets::remove(const MemorySelectionSet* set) {
    // Removes by pointer identity; a pointer that is not in the table changes nothing.
    sets_.erase(std::remove_if(sets_.begin(), sets_.end(), [&](const auto& s) { return s.get() == set; }), sets_.end());
}

void MemorySelectionSets::orphanAll() {
    orphan();
    for (auto& s : sets_) s->orphan();
}

}  // namespace cad::memory
