#pragma once

#include <QString>

#include <memory>

namespace cad {

class Document;

// The open drawings, in the order they were opened.
class Documents {
public:
    virtual ~Documents() = default;

    virtual int Count() = 0;
    // 0-based; out of range fails KeyNotFound.
    virtual std::shared_ptr<Document> Item(int index) = 0;
    // Release 15 on: opens a drawing file of the host's own format as a new, active document.
    // An unreadable or foreign file fails FileError.
    virtual std::shared_ptr<Document> Open(const QString& path) = 0;
};

}  // namespace cad
