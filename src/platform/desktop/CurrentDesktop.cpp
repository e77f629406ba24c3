/*
 * Keeps one global, unowned Desktop pointer: setCurrent swaps it and returns the old one,
 * current() throws while none is set, and ScopedDesktop swaps on construction and back on
 * destruction.
 */
#include "platform/desktop/CurrentDesktop.h"

#include <stdexcept>

namespace desktop {
namespace {
Desktop* installed = nullptr;
}

Desktop& current() {
    if (installed == nullptr) {
        throw std::logic_error("no desktop installed: the program or the test must set one");
    }
    return *installed;
}

bool hasCurrent() { return installed != nullptr; }

Desktop* setCurrent(Desktop* desktop) {
    Desktop* previous = installed;
    installed = desktop;
    return previous;
}

// Nested guards restore in reverse order because each one remembers only the pointer it replaced.
ScopedDesktop::ScopedDesktop(Desktop& desktop) : previous_(setCurrent(&desktop)) {}

ScopedDesktop::~ScopedDesktop() { setCurrent(previous_); }

}  // namespace desktop
