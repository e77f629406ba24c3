#include "platform/cad/Running.h"

#include "platform/cad/Error.h"

namespace cad {

namespace {
ApplicationPtr& runningHost() {
    static ApplicationPtr host;
    return host;
}
}  // namespace

ApplicationPtr connectRunning() {
    ApplicationPtr host = runningHost();
    if (!host || !host->running()) fail(ErrorKind::NotRunning, QStringLiteral("No running host"));
    return host;
}

void setRunningHost(ApplicationPtr host) { runningHost() = std::move(host); }

}  // namespace cad
