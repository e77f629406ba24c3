#pragma once

// A text that a tool rewrote flashes: it stands lifted for a moment and then drops back, so
// that the user sees which text changed. The wait runs on a timer and holds nobody up.

#include "platform/cad/Entity.h"

#include <QObject>

class QTimer;

namespace geometry {

class TextFlash : public QObject {
    Q_OBJECT

public:
    static constexpr int Milliseconds = 432;

    explicit TextFlash(QObject* parent = nullptr);
    ~TextFlash() override;

    // Lifts the text by `lift` in Y (after putting back one still lifted).
    void Start(const cad::EntityPtr& text, double lift);
    bool Active() const { return text_ != nullptr; }
    // Puts a lifted text back now (the timer does it by itself).
    void End();

private:
    QTimer* timer_ = nullptr;
    cad::EntityPtr text_;
    double lift_ = 0;
};

}  // namespace geometry
