#include "platform/cad/memory/MemoryTextStyles.h"

#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/UndoHistory.h"

namespace cad::memory {

MemoryTextStyle::MemoryTextStyle(MemoryDocument* document, const QString& name) : DocumentPart(document), name_(name) {}

QString MemoryTextStyle::Name() {
    use("Name");
    return name_;
}

QString MemoryTextStyle::FontFile() {
    use("FontFile");
    return font_;
}

void MemoryTextStyle::setFontFile(const QString& file) {
    use("FontFile");
    changing();
    font_ = file;
}

double MemoryTextStyle::Height() {
    use("Height");
    return height_;
}

void MemoryTextStyle::setHeight(double height) {
    use("Height");
    if (height < 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid style height"));
    changing();
    height_ = height;
}

double MemoryTextStyle::Width() {
    use("Width");
    return width_;
}

void MemoryTextStyle::setWidth(double factor) {
    use("Width");
    if (!(factor > 0)) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid width factor"));
    changing();
    width_ = factor;
}

void MemoryTextStyle::changing() { document().undoHistory().styleChanging(*this); }

void MemoryTextStyle::setState(const State& state) {
    font_ = state.font;
    height_ = state.height;
    width_ = state.width;
}

MemoryTextStyles::MemoryTextStyles(MemoryDocument* document) : DocumentPart(document) {
    styles_.push_back(std::make_shared<MemoryTextStyle>(document, QStringLiteral("Standard")));
    index_.add(styles_.back()->name(), 0);
}

int MemoryTextStyles::Count() {
    use("Count");
    return static_cast<int>(styles_.size());
}

std::shared_ptr<TextStyle> MemoryTextStyles::Item(int index) {
    use("Item");
    if (index < 0 || index >= static_cast<int>(styles_.size()))
        fail(ErrorKind::KeyNotFound, QStringLiteral("No text style %1").arg(index));
    return styles_[index];
}

std::shared_ptr<TextStyle> MemoryTextStyles::Item(const QString& name) {
    use("Item");
    auto style = find(name);
    if (!style) fail(ErrorKind::KeyNotFound, QStringLiteral("No text style named %1").arg(name));
    return style;
}

std::shared_ptr<TextStyle> MemoryTextStyles::Add(const QString& name) {
    MemoryDocument& doc = use("Add");
    if (name.trimmed().isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid style name"));
    if (auto existing = find(name)) return existing;
    styles_.push_back(std::make_shared<MemoryTextStyle>(&doc, name));
    index_.add(name, static_cast<qsizetype>(styles_.size() - 1));
    doc.undoHistory().styleAdded(styles_.back());
    return styles_.back();
}

std::shared_ptr<MemoryTextStyle> MemoryTextStyles::find(const QString& name) const {
    const qsizetype at = index_.find(name);
    return at < 0 ? nullptr : styles_[static_cast<std::size_t>(at)];
}

QString MemoryTextStyles::canonical(const QString& name) const {
    auto style = name.isEmpty() ? nullptr : find(name);
    if (!style) fail(ErrorKind::InvalidInput, QStringLiteral("No text style named %1").arg(name));
    return style->name();
}

void MemoryTextStyles::orphanAll() {
    orphan();
    for (auto& s : styles_) s->orphan();
}

void MemoryTextStyles::takeOut(const std::shared_ptr<MemoryTextStyle>& style) {
    std::erase(styles_, style);
    index_.clear();
    for (std::size_t i = 0; i < styles_.size(); ++i) index_.add(styles_[i]->name(), static_cast<qsizetype>(i));
}

void MemoryTextStyles::putBack(const std::shared_ptr<MemoryTextStyle>& style) {
    if (find(style->name())) return;
    styles_.push_back(style);
    index_.add(style->name(), static_cast<qsizetype>(styles_.size() - 1));
}

}  // namespace cad::memory
