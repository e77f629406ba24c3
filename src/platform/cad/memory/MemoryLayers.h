#pragma once

#include "platform/cad/Layers.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/NameIndex.h"

#include <memory>
#include <vector>

namespace cad::memory {

class MemoryLayer : public Layer, public DocumentPart {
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

private:
    QString name_;
    bool on_ = true;
    bool locked_ = false;
    bool frozen_ = false;
    std::int16_t color_ = 7;
};

class MemoryLayers : public Layers, public DocumentPart {
public:
    explicit MemoryLayers(MemoryDocument* document);

    int Count() override;
    std::shared_ptr<Layer> Item(int index) override;
    std::shared_ptr<Layer> Item(const QString& name) override;
    std::shared_ptr<Layer> Add(const QString& name) override;

    // The table's spelling of a name; unknown fails InvalidInput (an entity's Layer write).
    QString canonical(const QString& name) const;
    std::shared_ptr<MemoryLayer> find(const QString& name) const;
    // False also for a name the table does not hold.
    bool isLocked(const QString& name) const;
    void orphanAll();

private:
    std::vector<std::shared_ptr<MemoryLayer>> layers_;  // never shrinks while the table lives
    NameIndex index_;
    mutable const MemoryLayer* lastAsked_ = nullptr;
};

}  // namespace cad::memory
