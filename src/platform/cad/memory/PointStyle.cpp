/*
 * Carries the point style between a document's system variables and a file's header:
 * readPointStyle writes PDMODE and PDSIZE into the document from the header's $PDMODE and $PDSIZE,
 * and pointStyleOf reads the two back as they stand.
 */
#include "platform/cad/memory/PointStyle.h"

#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <cmath>
#include <cstdint>

namespace cad::memory {

PointStyle pointStyleOf(const SystemVariables& variables) {
    return {variables.get(QStringLiteral("PDMODE")).toInt(), variables.get(QStringLiteral("PDSIZE")).toDouble()};
}

void readPointStyle(const dxf::DxfHeader& header, MemoryDocument& into) {
    for (const dxf::DxfHeader::Variable& variable : header.others) {
        const bool mode = variable.name.compare(QLatin1String("$PDMODE"), Qt::CaseInsensitive) == 0;
        if (!mode && variable.name.compare(QLatin1String("$PDSIZE"), Qt::CaseInsensitive) != 0) continue;
        for (const dxf::DxfGroup& group : variable.groups) {
            bool ok = false;
            if (mode && group.code == 70) {
                const int value = group.value.trimmed().toInt(&ok);
                // A mode outside 0 to 127 is passed over, so PDMODE keeps its value; when several
                // groups qualify, the last one written wins.
                if (ok && value >= 0 && value <= 127) into.SetVariable(QStringLiteral("PDMODE"), std::int16_t(value));
            } else if (!mode && group.code == 40) {
                const double value = group.value.trimmed().toDouble(&ok);
                if (ok && std::isfinite(value)) into.SetVariable(QStringLiteral("PDSIZE"), value);
            }
        }
    }
}

}  // namespace cad::memory
