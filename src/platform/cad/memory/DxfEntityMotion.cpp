#include "platform/cad/memory/DxfEntityMotion.h"

#include "platform/cad/memory/RecordMotion.h"
#include "platform/cad/memory/dxf/DxfEntityWriter.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfOutput.h"
#include "platform/cad/memory/dxf/DxfReader.h"

namespace cad::memory {

using namespace cad::dxf;

bool unknownKindMoves(const QString& type) { return recordKindMoves(type); }

bool unknownKindTurns(const QString& type) { return recordKindTurns(type); }

std::optional<DxfEntity> movedForm(const DxfEntity& file, const geometry::Motion& motion) {
    if (motion.identity()) return file;
    // Moved as its records: the one mover there is for each kind, the same that moves an
    // entity in the file it was read from.
    DxfOutput out(0, 1, QString());
    DxfEntityWriter writer(out, true, 1);
    writer.write(file);
    std::vector<KeptRecord> records = readKeptRecords(out.content());
    if (records.empty() || !moveRecords(records, motion)) return std::nullopt;
    std::string moved;
    for (const KeptRecord& record : records) appendGroups(moved, record.groups);
    DxfEntity result = DxfEntityRereader(DxfHeader{}).read(moved);
    result.common.handle = file.common.handle;
    result.common.paperSpace = file.common.paperSpace;
    // A dimension's graphics block shows where it stood: the save gives it one drawn anew.
    if (auto* dimension = std::get_if<DxfDimension>(&result.geometry)) {
        dimension->blockName.clear();
        dimension->flags &= ~32;
    }
    return result;
}

}  // namespace cad::memory
