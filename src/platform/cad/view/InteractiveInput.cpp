#include "platform/cad/view/InteractiveInput.h"

#include <QEventLoop>

namespace cad::view {

namespace {
InputAnswer escapeAnswer() {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Escape;
    return a;
}
}  // namespace

InteractiveInput::~InteractiveInput() {
    if (loop_) loop_->quit();
}

InputAnswer InteractiveInput::answer(const InputRequest& request) {
    // The host asks one question at a time; a second one while the first waits (or once the
    // window has gone) gets no user to answer it.
    if (shutdown_ || loop_) return escapeAnswer();
    QEventLoop loop;
    pending_ = request;
    answer_.reset();
    loop_ = &loop;
    emit changed();
    if (!answer_) loop.exec();
    loop_ = nullptr;
    pending_.reset();
    snapOverride_.reset();
    // An event loop left because the program is quitting is a cancelled request.
    const InputAnswer given = answer_.value_or(escapeAnswer());
    answer_.reset();
    last_ = given;
    emit changed();
    return given;
}

void InteractiveInput::deliver(const InputAnswer& answer) {
    if (!pending_ || answer_) return;
    answer_ = answer;
    if (loop_) loop_->quit();
}

void InteractiveInput::cancelPending() { deliver(escapeAnswer()); }

void InteractiveInput::setSnapOverride(int modes) {
    if (!pending_) return;
    snapOverride_ = modes;
    emit snapOverrideChanged();
}

void InteractiveInput::shutdown() {
    shutdown_ = true;
    cancelPending();
}

}  // namespace cad::view
