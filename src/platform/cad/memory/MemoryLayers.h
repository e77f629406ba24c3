#pragma once

#include "platform/cad/Layers.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/NameIndex.h"

#include <memory>
#include <vector>

namespace cad::memory {

class MemoryLayer : public Layer, public DocumentPart, public std::enable_shared_from_this<MemoryLayer> {
public:
    MemoryLayer(MemoryDocument* document, const QString& name);

    QString Name() override;
    bool LayerOn() override;
    void setLayerOn(bool on) override;
    bool Lock() override;
    void setLock(bool locked) override;
    bool Freeze() override;
    void setFreeze(bool frozen) override;
    std::int16_t Color() override;
    void setColor(std::int16_t color) override;

    const QString& name() const { return name_; }
    bool isOn() const { return on_; }
    bool isLocked() const { return locked_; }
    // Host side: the layer's true colour (0x1RRGGBB, 0 none), drawn instead of its colour
    // number, which a new colour number drops; and its lineweight in hundredths of a
    // millimetre (kLineweightDefault for the default weight).
    std::uint32_t trueColor() const { return trueColor_; }
    void setTrueColor(std::uint32_t rgb) { trueColor_ = rgb; }
    std::int16_t lineweight() const { return lineweight_; }
    void setLineweight(std::int16_t weight) { lineweight_ = weight; }
    // What a change of the layer can take back.
    struct State {
        bool on;
        bool locked;
        bool frozen;
        std::int16_t color;
        std::uint32_t trueColor;
        bool operator==(const State&) const = default;
    };
    State state() const { return {on_, locked_, frozen_, color_, trueColor_}; }
    void setState(const State& state);
    std::shared_ptr<MemoryLayer> shared() { return shared_from_this(); }

private:
    // Before a change: the drawing's undo history takes the state.
    void changing();

    QString name_;
    bool on_ = true;
    bool locked_ = false;
    bool frozen_ = false;
    std::int16_t color_ = 7;
    std::int16_t lineweight_ = -3;  // kLineweightDefault
    std::uint32_t trueColor_ = 0;
};

class MemoryLayers : public Layers, public DocumentPart {
public:
    explicit MemoryLayers(MemoryDocument* document);

    int Count() override;
    std::shared_ptr<Layer> Item(int index) override;
    std::shared_ptr<Layer> Item(const QString& name) override;
    std::shared_ptr<Layer> Add(const QString& name) override;
    // A layer of a drawing file (read, or copied into another): any name but the empty one,
    // as files hold them; a caller's Add refuses names of blanks alone.
    std::shared_ptr<MemoryLayer> addAsStored(const QString& name);

    // The table's spelling of a name; unknown fails InvalidInput (an entity's Layer write).
    QString canonical(const QString& name) const;
    std::shared_ptr<MemoryLayer> find(const QString& name) const;
    // False also for a name the table does not hold. Every change of an entity asks, and a tool
    // changing many asks for the same layer each time: the entities a tool added share the
    // letters of their layer's name, so where they lie decides before the letters do.
    bool isLocked(const QString& name) const {
        if (lastAsked_ && name.constData() == lastName_.constData() && name.size() == lastName_.size())
            return lastAsked_->isLocked();
        return isLockedByName(name);
    }
    void orphanAll();
    // Undo and redo of an Add: the layer leaves the table, or comes back as the last one.
    void takeOut(const std::shared_ptr<MemoryLayer>& layer);
    void putBack(const std::shared_ptr<MemoryLayer>& layer);

private:
    std::shared_ptr<MemoryLayer> insert(MemoryDocument& doc, const QString& name);
    bool isLockedByName(const QString& name) const;

    std::vector<std::shared_ptr<MemoryLayer>> layers_;  // shrinks only when an Add is undone
    NameIndex index_;
    mutable const MemoryLayer* lastAsked_ = nullptr;
    mutable QString lastName_;  // the name it was asked by (the same letters, maybe another case)
};

}  // namespace cad::memory
