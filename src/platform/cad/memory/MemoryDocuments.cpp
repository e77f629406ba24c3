#include "platform/cad/memory/MemoryDocuments.h"

#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"

#include <QFileInfo>

namespace cad::memory {

MemoryDocuments::MemoryDocuments(std::shared_ptr<HostState> host) : host_(std::move(host)) {}

int MemoryDocuments::Count() {
    host_->guard("Count");
    return count();
}

std::shared_ptr<Document> MemoryDocuments::Item(int index) {
    host_->guard("Item");
    return at(index);
}

std::shared_ptr<Document> MemoryDocuments::Open(const QString& path) {
    host_->guard("Open");
    host_->requireRelease(15.0, "Open");
    if (auto open = findFile(path)) {
        activate(open.get());
        return open;
    }
    if (!host_->files) fail(ErrorKind::FileError, QStringLiteral("Cannot open %1").arg(path));
    auto document = MemoryDocument::create(host_, QFileInfo(path).fileName());
    document->setFileFolder(QFileInfo(path).absolutePath());
    {
        // The drawing read is the file's, not a change a caller made.
        const OwnWork reading(*host_);
        host_->files->load(path, *document);
    }
    documents_.push_back(document);
    active_ = count() - 1;
    return document;
}

std::shared_ptr<MemoryDocument> MemoryDocuments::at(int index) const {
    if (index < 0 || index >= count()) fail(ErrorKind::KeyNotFound, QStringLiteral("No document %1").arg(index));
    return documents_[index];
}

std::shared_ptr<MemoryDocument> MemoryDocuments::active() const {
    return active_ >= 0 && active_ < count() ? documents_[active_] : nullptr;
}

// Named as the host writes it: a new drawing is saved as DXF.
QString MemoryDocuments::nextName() { return QStringLiteral("Drawing%1").arg(++named_) + DrawingExtension; }

std::shared_ptr<MemoryDocument> MemoryDocuments::add(const QString& name) {
    auto document = MemoryDocument::create(host_, name.isEmpty() ? nextName() : name);
    documents_.push_back(document);
    active_ = count() - 1;
    return document;
}

void MemoryDocuments::activate(const MemoryDocument* document) {
    for (int i = 0; i < count(); ++i)
        if (documents_[i].get() == document) active_ = i;
}

std::shared_ptr<MemoryDocument> MemoryDocuments::findFile(const QString& path) const {
    // Links and relative names lead to the same file.
    auto identity = [](const QString& file) {
        const QFileInfo info(file);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    if (path.isEmpty()) return nullptr;
    const QString wanted = identity(path);
    for (const auto& document : documents_)
        if (!document->filePath().isEmpty() && identity(document->filePath()) == wanted) return document;
    return nullptr;
}

void MemoryDocuments::close(int index) {
    (void)at(index);
    documents_.erase(documents_.begin() + index);
    if (active_ >= count())
        active_ = count() - 1;
    else if (index < active_)
        --active_;
}

}  // namespace cad::memory
