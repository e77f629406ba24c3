#pragma once

#include "platform/cad/Point3.h"

#include <QString>

#include <memory>

namespace cad {

class Block;

// Block definitions in table order: "*Model_Space", "*Paper_Space", then the drawing's own
// (anonymous "*U..." names included).
class Blocks {
public:
    virtual ~Blocks() = default;

    virtual int Count() = 0;
    virtual std::shared_ptr<Block> Item(int index) = 0;            // out of range: KeyNotFound
    virtual std::shared_ptr<Block> Item(const QString& name) = 0;  // without regard to case; missing: KeyNotFound
    // A new empty definition with the base point origin. An existing name (any case) returns
    // the existing definition, no error. "" fails InvalidInput.
    virtual std::shared_ptr<Block> Add(const Point3& origin, const QString& name) = 0;
};

}  // namespace cad
