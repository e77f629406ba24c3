#pragma once

#include "platform/cad/view/EntityGraphics.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace cad::memory {
class EntityContainer;
class MemoryDocument;
}  // namespace cad::memory

namespace cad::view {

// The graphics of each block definition of one drawing, built at the first reference drawn and
// kept until the definition changes (its change stamp moves on). Nested references stay
// references in these lists, so a change inside one definition rebuilds only that one.
class BlockGraphicsCache {
public:
    // The definition's graphics; the caller holds HostReads.
    std::shared_ptr<const Graphics> of(const memory::EntityContainer& definition,
                                       const memory::MemoryDocument& document);
    // True the first time a block is named here (what is reported once per drawing).
    bool firstNotice(const QString& block);
    // Definitions built since this cache was made (a measure of the work done).
    std::size_t builds() const { return builds_; }

private:
    struct Entry {
        std::uint64_t stamp = 0;
        std::shared_ptr<const Graphics> graphics;
    };
    std::unordered_map<const memory::EntityContainer*, Entry> entries_;
    QSet<QString> noticed_;
    std::size_t builds_ = 0;
};

}  // namespace cad::view
