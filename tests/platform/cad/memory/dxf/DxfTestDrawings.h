#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <string>

namespace dxftest {

// A drawing with every kind of entity the host models, Korean text in names and contents,
// blocks with attribute definitions, references with attributes, and table entries of
// every sort. Handles are set on every entity.
cad::dxf::DxfDrawing everyKindDrawing();

// Angles wrapped to [0, 2 pi) and rounded to 1e-9: degrees in the file make the last bit of
// a radian value differ, and MTEXT and arc angles come back in another turn.
void normalizeAngles(cad::dxf::DxfDrawing& drawing);

// The groups of DXF content as (code, value) pairs, for checks on what was written.
struct Group {
    int code;
    std::string value;
};
std::vector<Group> groupsOf(const std::string& content);

}  // namespace dxftest
