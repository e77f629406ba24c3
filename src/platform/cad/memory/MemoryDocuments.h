#pragma once

#include "platform/cad/Documents.h"

#include <memory>
#include <vector>

namespace cad::memory {

class HostState;
class MemoryDocument;

// The open drawings of a built-in host and which one is active.
class MemoryDocuments : public Documents {
public:
    explicit MemoryDocuments(std::shared_ptr<HostState> host);

    int Count() override;
    std::shared_ptr<Document> Item(int index) override;
    // A drawing that is open already becomes the active one; it is not read again.
    std::shared_ptr<Document> Open(const QString& path) override;

    int count() const { return static_cast<int>(documents_.size()); }
    std::shared_ptr<MemoryDocument> at(int index) const;       // out of range: KeyNotFound
    std::shared_ptr<MemoryDocument> active() const;            // null when none is open
    std::shared_ptr<MemoryDocument> add(const QString& name);  // becomes active
    void activate(const MemoryDocument* document);
    // The open drawing read from or last saved to this file, if any (one file is one drawing:
    // a second copy would overwrite the first on save).
    std::shared_ptr<MemoryDocument> findFile(const QString& path) const;
    void close(int index);

private:
    QString nextName();

    std::shared_ptr<HostState> host_;
    std::vector<std::shared_ptr<MemoryDocument>> documents_;
    int active_ = -1;
    int named_ = 0;
};

}  // namespace cad::memory
