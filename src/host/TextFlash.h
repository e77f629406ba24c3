#pragma once

// A text that a tool rewrote flashes: it stands lifted for a moment and then drops back, so
// that the user sees which text changed. The wait runs on a timer and holds nobody up.
//
// The lift and the drop are a passing show of the drawing's, not a change of it: they are
// neither a step of their own for undo nor counted as the run's changes, and an undo, a redo
// or a save while the text stands lifted drops it back first. One undo thus takes the run back
// whole.

#include "platform/cad/Document.h"
#include "platform/cad/Entity.h"

#include <QObject>

class QTimer;

namespace host {

class TextFlash : public QObject {
    Q_OBJECT

public:
    static constexpr int Milliseconds = 432;

    explicit TextFlash(QObject* parent = nullptr);
    ~TextFlash() override;

    // Lifts the text by `lift` in Y (after putting back one still lifted).
    void Start(const cad::EntityPtr& text, double lift);
    // True while a text stands lifted (an undo or a save may have dropped it back already).
    bool Active() const;
    // Puts a lifted text back now (the timer does it by itself).
    void End();

private:
    QTimer* timer_ = nullptr;
    cad::DocumentPtr document_;
    int show_ = 0;
};

}  // namespace host
