#pragma once

// The frame every schedule run works in once its inputs passed: Timer1 off, the window
// hidden, the host to the front; at the end, whatever happened, the run's selection sets
// deleted, object snaps as before, the progress strip hidden and Timer1 on. A failure on
// the way ends the run there and is told on the message line (a cancelled pick quietly).

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace schedule {

// Runs `body` in the frame. `sets` are deleted before the clean-up's other steps.
void RunInScheduleFrame(QWidget* window, const QStringList& sets, const std::function<void()>& body);

// A run that ends early on purpose with one line on the message line; the frame cleans up.
class RunStopped {
public:
    explicit RunStopped(QString line) : line_(std::move(line)) {}
    const QString& line() const { return line_; }

private:
    QString line_;
};

}  // namespace schedule
