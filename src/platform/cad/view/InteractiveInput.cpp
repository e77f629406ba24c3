#include "platform/cad/view/InteractiveInput.h"

#include <QCoreApplication>
#include <QEvent>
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
    if (shutdown_) return escapeAnswer();
    // A request still waiting for the user keeps the host busy for every other caller. One
    // that has its answer but whose caller has not yet taken it (it was cancelled by the
    // palette's button that now makes this request) lets this one go first.
    if (loop_ && !answer_) return escapeAnswer();
    const std::optional<InputRequest> outerRequest = pending_;
    const std::optional<InputAnswer> outerAnswer = answer_;
    QEventLoop* const outerLoop = loop_;

    QEventLoop loop;
    pending_ = request;
    answer_.reset();
    loop_ = &loop;
    emit changed();
    if (!answer_) loop.exec();
    // A snap typed at this request was for its pick only.
    snapOverride_.reset();
    // An event loop left because the program is quitting is a cancelled request.
    const InputAnswer given = answer_.value_or(escapeAnswer());
    pending_ = outerRequest;
    answer_ = outerAnswer;
    loop_ = outerLoop;
    last_ = given;
    if (!outerLoop) emit changed();
    return given;
}

void InteractiveInput::deliver(const InputAnswer& answer) {
    if (!pending_ || answer_) return;
    answer_ = answer;
    if (loop_) loop_->quit();
}

void InteractiveInput::cancelPending() { deliver(escapeAnswer()); }

void InteractiveInput::takeTypedKeys() {
    // Posted keys wait in the event queue until a loop runs; the request about to wait would
    // otherwise take the palette's Escapes as its own answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
}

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
