#pragma once

// Counts every automation call a built-in host guards, keeps their member names in order and
// can fail the Nth of them with a chosen kind: a test can fail each call of a run in turn.

#include "platform/cad/Error.h"

#include <QString>

#include <optional>
#include <vector>

namespace cad::memory {

class CallFaults {
public:
    // The call numbered `index` (0-based, counted from the last start) fails with `kind`, once.
    void failAt(int index, ErrorKind kind);
    // Starts counting and logging afresh (the count, the log and any pending failure cleared).
    // Nothing is counted before the first start: a running program keeps no log.
    void start();
    int count() const { return static_cast<int>(log_.size()); }
    bool started() const { return started_; }
    // The member names of the calls since the last start, in order.
    const std::vector<QString>& log() const { return log_; }

    // Logs the call; returns the kind to fail it with, when it is the chosen one.
    std::optional<ErrorKind> next(const char* member);

private:
    std::vector<QString> log_;
    std::optional<int> failAt_;
    ErrorKind kind_ = ErrorKind::InvalidInput;
    bool started_ = false;
};

}  // namespace cad::memory
