#pragma once

#include <QString>

namespace dxftest {

// A drawing of tests/platform/cad/memory/dxf/drawings: small files that showed a fault.
inline QString fixturePath(const char* name) {
    return QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/memory/dxf/drawings/") + QLatin1String(name);
}

}  // namespace dxftest
