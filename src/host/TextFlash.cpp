#include "geometry/TextFlash.h"

#include <QTimer>

namespace geometry {

TextFlash::TextFlash(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { End(); });
}

TextFlash::~TextFlash() { End(); }

void TextFlash::Start(const cad::EntityPtr& text, double lift) {
    End();
    text->Move({0, 0, 0}, {0, lift, 0});
    text->Update();
    text_ = text;
    lift_ = lift;
    timer_->start(Milliseconds);
}

void TextFlash::End() {
    timer_->stop();
    const cad::EntityPtr text = std::move(text_);
    text_.reset();
    if (!text) return;
    try {
        text->Move({0, lift_, 0}, {0, 0, 0});
        text->Update();
    } catch (...) {
        // Erased, or gone with its host meanwhile: nothing is left to put back.
    }
}

}  // namespace geometry
