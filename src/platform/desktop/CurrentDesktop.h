#pragma once

#include "platform/desktop/Desktop.h"

namespace desktop {

// The desktop every part of the program talks to. The program installs its own at start;
// a test installs a FakeDesktop (see ScopedDesktop). Throws std::logic_error when none is
// installed, so a missing set-up fails loudly instead of touching a real desktop.
Desktop& current();
bool hasCurrent();
// Not owned; returns the one installed before.
Desktop* setCurrent(Desktop* desktop);

// Installs a desktop for the lifetime of the guard, then puts back the one before.
class ScopedDesktop {
public:
    explicit ScopedDesktop(Desktop& desktop);
    ~ScopedDesktop();
    ScopedDesktop(const ScopedDesktop&) = delete;
    ScopedDesktop& operator=(const ScopedDesktop&) = delete;

private:
    Desktop* previous_;
};

}  // namespace desktop
