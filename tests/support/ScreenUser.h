#pragma once

// A user at the built-in host's window for tests: each step acts once a request waits for
// the user (mouse events on the drawing view, keys at the command line). A request that
// finds no step left is cancelled, so a test never waits for ever.

#include "platform/cad/view/InteractiveInput.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

namespace viewtest {

class ScreenUser : public QObject {
public:
    explicit ScreenUser(cad::view::InteractiveInput& input) : input_(input) {
        QObject::connect(&input_, &cad::view::InteractiveInput::changed, this, [this] { onChanged(); });
    }

    ScreenUser& then(std::function<void()> step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    std::size_t stepsLeft() const { return steps_.size(); }

private:
    void onChanged() {
        if (!input_.pending()) return;
        if (steps_.empty()) {
            QTimer::singleShot(0, &input_, [this] { input_.cancelPending(); });
            return;
        }
        auto step = std::move(steps_.front());
        steps_.pop_front();
        QTimer::singleShot(0, this, std::move(step));
    }

    cad::view::InteractiveInput& input_;
    std::deque<std::function<void()>> steps_;
};

}  // namespace viewtest
