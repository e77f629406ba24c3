#include "host/TextFlash.h"

#include "host/HostState.h"
#include "host/TextMembers.h"

#include <QTimer>

namespace host {

TextFlash::TextFlash(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { End(); });
}

TextFlash::~TextFlash() { End(); }

void TextFlash::Start(const cad::EntityPtr& text, double lift) {
    End();
    // The drawing the run changed, also when another becomes the active one meanwhile.
    const cad::DocumentPtr document = AcadDoc();
    if (!document) return;
    show_ = document->startPassingShow(
        [&text, lift] {
            text->Move({0, 0, 0}, {0, lift, 0});
            text->Update();
        },
        [text, lift] {
            try {
                text->Move({0, lift, 0}, {0, 0, 0});
                text->Update();
            } catch (...) {
                // Erased, or gone with its host meanwhile: nothing is left to put back.
            }
        });
    document_ = document;
    timer_->start(Milliseconds);
}

bool TextFlash::Active() const { return document_ != nullptr; }

void TextFlash::End() {
    timer_->stop();
    const cad::DocumentPtr document = std::move(document_);
    document_.reset();
    if (document) document->endPassingShow(show_);
}

}  // namespace host
