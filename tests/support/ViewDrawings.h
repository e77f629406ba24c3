#pragma once

#include <QString>

namespace testsupport {

// A drawing the window's picture tests open, by its file name.
inline QString ViewDrawing(const QString& name) {
    return QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/view/drawings/") + name;
}

}  // namespace testsupport
