#pragma once

// Whether the drawing holds the scratch selection set "TEMP".

#include "platform/cad/Cad.h"

namespace filterstest {

inline bool ScratchSetExists(cad::Document& doc) {
    try {
        doc.SelectionSets()->Item("TEMP");
        return true;
    } catch (const cad::Error&) {
        return false;
    }
}

}  // namespace filterstest
