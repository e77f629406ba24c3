#pragma once

#include <QString>

#include <memory>

namespace cad {

class SelectionSet;

// The named selection sets of one drawing. Names are compared without regard to case and may
// be Korean. Sets are drawing state: they stay until deleted.
class SelectionSets {
public:
    virtual ~SelectionSets() = default;

    virtual int Count() = 0;
    // By name; a missing name fails KeyNotFound.
    virtual std::shared_ptr<SelectionSet> Item(const QString& name) = 0;
    // 0-based, creation order; out of range fails KeyNotFound.
    virtual std::shared_ptr<SelectionSet> Item(int index) = 0;
    // A new empty set; a name in use fails DuplicateKey.
    virtual std::shared_ptr<SelectionSet> Add(const QString& name) = 0;
};

}  // namespace cad
