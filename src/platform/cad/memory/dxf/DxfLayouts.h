#pragma once

// The layouts of a drawing and the objects its entities point at, put together from the
// layout blocks and the OBJECTS section once the whole file is read.

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <map>
#include <set>
#include <vector>

namespace cad::dxf {

// A record of the OBJECTS section: its handle, its owner and its other groups (reactor
// lists left out).
struct DxfRawObject {
    QString type;
    QString handle;
    QString owner;
    std::vector<DxfGroup> groups;
};

// Fills `drawing.layouts` from the LAYOUT objects and the layout blocks (*Model_Space,
// *Paper_Space, *Paper_Space0 ...), and `drawing.objects` with the objects that entities point
// at; names in `drawing.notKept` the objects that are neither. `blockRecords` maps the
// handles of the BLOCK_RECORD table to block names. `handedOnReferences` holds the objects
// that entities handed on rather than kept in `drawing` point at.
void settleLayouts(std::vector<DxfBlock>& layoutBlocks, const std::vector<DxfRawObject>& objects,
                   const std::map<QString, QString>& blockRecords, DxfDrawing& drawing,
                   const std::set<QString>& handedOnReferences = {});

// Adds the handles of the objects `entity` points at (an image's definition ...).
void collectObjectReferences(const DxfEntity& entity, std::set<QString>& handles);

// Is `name` the block of a layout (model space or a paper space)?
bool isLayoutBlockName(const QString& name);
bool isModelSpaceName(const QString& name);
// The block of the active paper-space layout: "*Paper_Space" itself.
bool isActivePaperSpaceName(const QString& name);

}  // namespace cad::dxf
