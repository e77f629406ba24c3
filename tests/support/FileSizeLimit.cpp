/*
 * Runs a writer in a forked child whose soft RLIMIT_FSIZE is lowered to the limit, and passes the
 * child's failure text back through a pipe. The parent reads to end of file, then waits for the
 * child; ended is true only for exit status 0.
 */
#include "support/FileSizeLimit.h"

#include <QByteArray>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

LimitedRun RunWithFileSizeLimit(long long limit, const std::function<QString()>& write) {
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(channel[0]);
        // Ignoring SIGXFSZ makes writes past the limit fail with EFBIG instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = static_cast<rlim_t>(limit);
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(2);
        const QByteArray failure = write().toUtf8();
        const char* data = failure.constData();
        qsizetype left = failure.size();
        while (left > 0) {
            const ssize_t sent = ::write(channel[1], data, static_cast<size_t>(left));
            if (sent <= 0) _exit(3);
            data += sent;
            left -= sent;
        }
        _exit(0);
    }
    // The parent must close its own write end, or read would never reach end of file.
    close(channel[1]);
    QByteArray failure;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0) break;
        failure.append(buffer, got);
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, QString::fromUtf8(failure)};
}

}  // namespace support
