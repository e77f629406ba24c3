/*
 * Keeps a drawing's layer table in memory. MemoryLayers holds the layers in a vector, and a
 * NameIndex maps each name to its place there. MemoryLayer holds one layer's on, lock, freeze and
 * colour values. Each public member first calls use with its own name. Each setter calls
 * changing() before it writes, so the undo history gets the layer while its old state still
 * stands; setState writes a recorded State back without that call. Adds go through insert, and
 * takeOut and putBack take back or redo such an add. isLockedByName caches the last layer asked
 * for.
 */
#include "platform/cad/memory/MemoryLayers.h"

#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/UndoHistory.h"

namespace cad::memory {

// A new layer starts on, unlocked and thawed, with colour number 7, no true colour and the default
// lineweight, as the member initialisers give.
MemoryLayer::MemoryLayer(MemoryDocument* document, const QString& name) : DocumentPart(document), name_(name) {}

QString MemoryLayer::Name() {
    use("Name");
    return name_;
}

bool MemoryLayer::LayerOn() {
    use("LayerOn");
    return on_;
}

void MemoryLayer::setLayerOn(bool on) {
    use("LayerOn");
    // changing() runs before the write, so the undo history sees the state as it was before this
    // setter.
    changing();
    on_ = on;
}

bool MemoryLayer::Lock() {
    use("Lock");
    return locked_;
}

void MemoryLayer::setLock(bool locked) {
    use("Lock");
    changing();
    locked_ = locked;
}

bool MemoryLayer::Freeze() {
    use("Freeze");
    return frozen_;
}

void MemoryLayer::setFreeze(bool frozen) {
    use("Freeze");
    changing();
    frozen_ = frozen;
}

std::int16_t MemoryLayer::Color() {
    use("Color");
    return color_;
}

void MemoryLayer::setColor(std::int16_t color) {
    use("Color");
    // Only colour numbers 1 to 255 pass: 0 or 256 fails with InvalidInput before changing(), so a
    // refused colour never reaches the undo history.
    if (color < 1 || color > 255) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid layer colour %1").arg(color));
    changing();
    color_ = color;
    // A new colour number drops any true colour (sets it to 0), so the number just set is the one
    // drawn.
    trueColor_ = 0;
}

void MemoryLayer::changing() { document().undoHistory().layerChanging(*this); }

// Restores a State taken by the undo history. It skips changing(), so a restore records nothing
// new. The name and lineweight are not part of State and stay as they are.
void MemoryLayer::setState(const State& state) {
    on_ = state.on;
    locked_ = state.locked;
    frozen_ = state.frozen;
    color_ = state.color;
    trueColor_ = state.trueColor;
}

MemoryLayers::MemoryLayers(MemoryDocument* document) : DocumentPart(document) {
    // Every table starts with layer "0" at place 0, indexed like any other layer.
    layers_.push_back(std::make_shared<MemoryLayer>(document, QStringLiteral("0")));
    index_.add(layers_.back()->name(), 0);
}

int MemoryLayers::Count() {
    use("Count");
    return static_cast<int>(layers_.size());
}

std::shared_ptr<Layer> MemoryLayers::Item(int index) {
    use("Item");
    if (index < 0 || index >= static_cast<int>(layers_.size()))
        fail(ErrorKind::KeyNotFound, QStringLiteral("No layer %1").arg(index));
    return layers_[index];
}

std::shared_ptr<Layer> MemoryLayers::Item(const QString& name) {
    use("Item");
    auto layer = find(name);
    if (!layer) fail(ErrorKind::KeyNotFound, QStringLiteral("No layer named %1").arg(name));
    return layer;
}

std::shared_ptr<Layer> MemoryLayers::Add(const QString& name) {
    MemoryDocument& doc = use("Add");
    // A name of blanks alone, such as "  ", fails here; any other name is stored as given,
    // untrimmed.
    if (name.trimmed().isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid layer name"));
    return insert(doc, name);
}

std::shared_ptr<MemoryLayer> MemoryLayers::addAsStored(const QString& name) {
    MemoryDocument& doc = use("Add");
    if (name.isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid layer name"));
    return insert(doc, name);
}

std::shared_ptr<MemoryLayer> MemoryLayers::insert(MemoryDocument& doc, const QString& name) {
    // A name the index already matches returns the layer that is there, with no new layer and no
    // undo entry.
    if (auto existing = find(name)) return existing;
    layers_.push_back(std::make_shared<MemoryLayer>(&doc, name));
    // The new layer's place is the last one, size minus one.
    index_.add(name, static_cast<qsizetype>(layers_.size() - 1));
    // The undo history is told only after the layer is in both the vector and the index.
    doc.undoHistory().layerAdded(layers_.back());
    return layers_.back();
}

std::shared_ptr<MemoryLayer> MemoryLayers::find(const QString& name) const {
    const qsizetype at = index_.find(name);
    return at < 0 ? nullptr : layers_[static_cast<std::size_t>(at)];
}

bool MemoryLayers::isLockedByName(const QString& name) const {
    // The name of the layer asked for before compares quicker than a name is folded and hashed.
    if (!lastAsked_ || lastAsked_->name() != name) {
        const auto layer = find(name);
        if (!layer) return false;
        lastAsked_ = layer.get();
        // lastName_ keeps the caller's own string, so the inline isLocked can match a later call
        // by data pointer and length without a lookup.
        lastName_ = name;
    }
    return lastAsked_->isLocked();
}

QString MemoryLayers::canonical(const QString& name) const {
    auto layer = find(name);
    if (!layer) fail(ErrorKind::InvalidInput, QStringLiteral("No layer named %1").arg(name));
    // Returns the table's spelling of the name, not the caller's.
    return layer->name();
}

void MemoryLayers::takeOut(const std::shared_ptr<MemoryLayer>& layer) {
    // Removing a layer shifts every later place down by one, so the whole index is rebuilt. The
    // cache is cleared because lastAsked_ may point at the removed layer.
    std::erase(layers_, layer);
    index_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) index_.add(layers_[i]->name(), static_cast<qsizetype>(i));
    lastAsked_ = nullptr;
    lastName_.clear();
}

void MemoryLayers::putBack(const std::shared_ptr<MemoryLayer>& layer) {
    // Does nothing if a layer of that name is already present; otherwise the layer comes back as
    // the last one.
    if (find(layer->name())) return;
    layers_.push_back(layer);
    index_.add(layer->name(), static_cast<qsizetype>(layers_.size() - 1));
}

void MemoryLayers::orphanAll() {
    orphan();
    for (auto& l : layers_) l->orphan();
}

}  // namespace cad::memory
