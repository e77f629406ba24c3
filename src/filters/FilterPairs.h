#pragma once

// The DXF filters of the selection-filter windows, as the two parallel arrays the host's
// on-screen selection takes: group codes (16-bit) and values (all texts). The windows' input
// goes in unchanged: no name or number is checked, wildcards reach the host as typed.

#include "platform/cad/Filter.h"

#include <QString>

namespace filters {

struct FilterPairs {
    cad::FilterCodes codes;
    cad::FilterValues values;
};

// Objects of one entity type ("POINT", "CIRCLE", "LINE", "SOLID", "HATCH").
FilterPairs EntityTypeFilter(const QString& type);
// Single-line and multi-line texts.
FilterPairs TextFilter();
// Block references of the block named in the box; "모든 블럭" stands for every block.
FilterPairs BlockFilter(const QString& boxText);
// Objects whose own colour number is the box's text (kept as a text).
FilterPairs ColorFilter(const QString& boxText);
// Objects on the layer named in the box.
FilterPairs LayerFilter(const QString& boxText);
// Texts and multiline texts of the text style named in the box.
FilterPairs StyleFilter(const QString& boxText);

}  // namespace filters
