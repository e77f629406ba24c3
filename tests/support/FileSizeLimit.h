#pragma once

// A full disk without filling one: a child process whose files may not grow beyond a limit.

#include <QString>

#include <functional>

namespace support {

// What a run under a file size limit gave.
struct LimitedRun {
    bool ended = false;  // the child ended by itself (not killed, not crashed)
    QString failure;     // the failure `write` reported; empty when it reported none
};

// Runs `write` in a child process whose files may grow to `limit` bytes at most (larger
// writes fail with EFBIG; SIGXFSZ is ignored). `write` returns the failure it reports to the
// user, empty for none.
LimitedRun RunWithFileSizeLimit(long long limit, const std::function<QString()>& write);

}  // namespace support
