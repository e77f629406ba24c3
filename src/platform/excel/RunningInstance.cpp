/*
 * Holds the single installed application in a function-local static. setRunningInstance replaces
 * it, runningInstance reads it, and connectRunning checks it before handing it out.
 * ScopedRunningInstance saves and restores it around a scope.
 */
#include "platform/excel/RunningInstance.h"

#include "platform/excel/ExcelError.h"

namespace excel {
namespace {
std::shared_ptr<Application>& installed() {
    static std::shared_ptr<Application> application;
    return application;
}
}  // namespace

void setRunningInstance(std::shared_ptr<Application> application) { installed() = std::move(application); }

std::shared_ptr<Application> runningInstance() { return installed(); }

std::shared_ptr<Application> connectRunning() {
    const std::shared_ptr<Application> application = installed();
    if (!application || !application->running()) {
        throw Error(Error::Kind::NotRunning, QStringLiteral("no spreadsheet program is running"));
    }
    return application;
}

// The previous instance is read before the new one is installed, so the destructor can put it
// back; nested guards restore it in reverse order.
ScopedRunningInstance::ScopedRunningInstance(std::shared_ptr<Application> application) : previous_(runningInstance()) {
    setRunningInstance(std::move(application));
}

ScopedRunningInstance::~ScopedRunningInstance() { setRunningInstance(std::move(previous_)); }

}  // namespace excel
