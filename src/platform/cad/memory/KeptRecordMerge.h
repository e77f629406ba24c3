#pragma once

// What the host changed of an entity, put into its record as the file holds it: the writer's
// form of the entity as it was read (`was`) and as it stands (`is`) tell which values the host
// changed; those go into the file's record, every other group keeps its value and its place.

#include "platform/cad/memory/dxf/DxfKeptFile.h"

namespace cad::memory {

// `flat`: the file's record has no subclass markers (a release 12 file): the writer's markers
// and references are left out. Handles and references are never taken from the writer.
void mergeRecordChanges(dxf::KeptRecord& file, const dxf::KeptRecord& was, const dxf::KeptRecord& is, bool flat);

}  // namespace cad::memory
