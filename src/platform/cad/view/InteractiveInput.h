#pragma once

#include "platform/cad/InputSource.h"

#include <QObject>

#include <optional>

class QEventLoop;

namespace cad::view {

// The user at the built-in host's window as the host's input source. A request waits in a
// nested event loop, so every window of the program (the palette and its polling timer
// included) goes on working, until the drawing view or the command line delivers the answer
// or an Escape posted to the command line cancels it. One request at a time: the host is
// busy for every other caller meanwhile.
class InteractiveInput : public QObject, public InputSource {
    Q_OBJECT

public:
    InteractiveInput() = default;
    ~InteractiveInput() override;

    InputAnswer answer(const InputRequest& request) override;
    void cancelPending() override;
    void takeTypedKeys() override;
    bool waitsForUser() const override { return pending_ && !answer_; }

    // The request waiting for the user, if any.
    const InputRequest* pending() const { return pending_ ? &*pending_ : nullptr; }
    // Ends the waiting request with this answer; nothing happens when none waits.
    void deliver(const InputAnswer& answer);
    // The last answer given (to the last request).
    const std::optional<InputAnswer>& lastAnswer() const { return last_; }
    // The window is going away: the waiting request and every later one are cancelled.
    void shutdown();
    // Object snap modes (OSMODE bits; 0 for none) typed for the next pick of the waiting
    // request, in place of the running snaps, suspended or not; dropped once it is answered.
    void setSnapOverride(int modes);
    const std::optional<int>& snapOverride() const { return snapOverride_; }

signals:
    // A request began to wait, or the waiting one was answered.
    void changed();
    // A one-off snap was typed for the waiting request.
    void snapOverrideChanged();

private:
    std::optional<InputRequest> pending_;
    std::optional<InputAnswer> answer_;
    std::optional<InputAnswer> last_;
    std::optional<int> snapOverride_;
    QEventLoop* loop_ = nullptr;
    bool shutdown_ = false;
};

}  // namespace cad::view
