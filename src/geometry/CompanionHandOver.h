#pragma once

// What the five hand-over windows share: their inputs checked, their user variables written
// in order and one call sent to the companion LISP through the shared sender.

#include "forms/CompanionSender.h"

#include <functional>

namespace geometry {

struct HandOver {
    QString call{};
    forms::CompanionSendOptions options{};
    std::function<bool()> check{};   // may be empty
    std::function<void()> writes{};  // may be empty
};

// True when the call was sent.
bool SendHandOver(forms::ToolForm* form, HandOver handOver);

}  // namespace geometry
