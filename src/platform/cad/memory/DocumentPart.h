#pragma once

#include "platform/cad/Error.h"

namespace cad::memory {

class MemoryDocument;

// An object that belongs to one drawing (a table, a set, the utility). When the drawing goes
// away while a caller still holds the object, every member fails HostGone.
class DocumentPart {
public:
    explicit DocumentPart(MemoryDocument* document) : document_(document) {}
    virtual ~DocumentPart() = default;
    void orphan() { document_ = nullptr; }

protected:
    MemoryDocument& document() const {
        if (!document_) fail(ErrorKind::HostGone, QStringLiteral("The drawing has closed"));
        return *document_;
    }
    // document() plus the host's guard for the member (inline in MemoryDocument.h: a part's
    // members are called many times over by a tool's loop).
    inline MemoryDocument& use(const char* member) const;

private:
    MemoryDocument* document_;
};

}  // namespace cad::memory
