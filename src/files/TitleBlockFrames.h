#pragma once

// What the drawing-number run and the sheet splitter share: the picked title-block frames in
// order of position, and steps whose failure is of no consequence.

#include "host/OrderByPosition.h"
#include "platform/cad/SelectionSet.h"

#include <vector>

namespace files {

// The inserts of the set as handles, ordered by position in `direction`; equal keys keep
// the order in which the selection delivered them.
std::vector<host::OrderedHandle> FramesInOrder(cad::SelectionSet& set, host::OrderDirection direction);

// Runs the step; a failure is passed over (clean-up steps that must not stop the others).
template <class F>
void Quietly(F&& step) noexcept {
    try {
        step();
    } catch (...) {}
}

}  // namespace files
