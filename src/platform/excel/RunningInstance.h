#pragma once

#include "platform/excel/Application.h"

#include <memory>

namespace excel {

// The running spreadsheet program of this desktop, if any: the program's start installs
// the built-in workbook; a test installs its own or none.
void setRunningInstance(std::shared_ptr<Application> application);
std::shared_ptr<Application> runningInstance();

// Attaches to the running spreadsheet program, never starting one: fails NotRunning when
// none is installed or the installed one is switched off.
std::shared_ptr<Application> connectRunning();

// Installs an application for the lifetime of the guard, then puts back the one before.
class ScopedRunningInstance {
public:
    explicit ScopedRunningInstance(std::shared_ptr<Application> application);
    ~ScopedRunningInstance();
    ScopedRunningInstance(const ScopedRunningInstance&) = delete;
    ScopedRunningInstance& operator=(const ScopedRunningInstance&) = delete;

private:
    std::shared_ptr<Application> previous_;
};

}  // namespace excel
