#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace cad {

// A layer. Switching a layer off (the current one too) only hides its entities in the view;
// selection and automation still see them.
class Layer {
public:
    virtual ~Layer() = default;

    virtual QString Name() = 0;
    virtual bool LayerOn() = 0;
    virtual void setLayerOn(bool on) = 0;
    virtual bool Lock() = 0;
    virtual void setLock(bool locked) = 0;
    virtual bool Freeze() = 0;
    virtual void setFreeze(bool frozen) = 0;
    virtual std::int16_t Color() = 0;               // 1-255; resolves ByLayer colours
    virtual void setColor(std::int16_t color) = 0;  // outside 1-255: InvalidInput
};

// The layer table, in table order; layer "0" is always there.
class Layers {
public:
    virtual ~Layers() = default;

    virtual int Count() = 0;
    virtual std::shared_ptr<Layer> Item(int index) = 0;            // out of range: KeyNotFound
    virtual std::shared_ptr<Layer> Item(const QString& name) = 0;  // without regard to case; missing: KeyNotFound
    // A new layer (colour 7, on); an existing name returns that layer. "" fails InvalidInput.
    virtual std::shared_ptr<Layer> Add(const QString& name) = 0;
};

}  // namespace cad
