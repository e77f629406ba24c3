#pragma once

#include <functional>
#include <memory>

class QTimer;

namespace cad::memory {

// Work the host does once the tool's run has returned to the event loop: tools do not run the
// loop between their calls, so a timer started during a run fires after it (or while the run
// waits for the user's next answer). Timers belong to the thread of the event loop: from any
// other thread, or without an application, nothing is started and the work waits for whatever
// calls it directly.
class AfterRun {
public:
    explicit AfterRun(std::function<void()> work);
    ~AfterRun();
    AfterRun(const AfterRun&) = delete;
    AfterRun& operator=(const AfterRun&) = delete;

    // Starts the wait anew; false where no event loop will run the work.
    bool start(int milliseconds = 0);
    void stop();

private:
    std::function<void()> work_;
    std::unique_ptr<QTimer> timer_;
};

}  // namespace cad::memory
