#include "platform/cad/HostFileFormat.h"

namespace cad {

namespace {

QString& Extension() {
    static QString extension = QStringLiteral(".dwg");
    return extension;
}

}  // namespace

QString HostDrawingExtension() { return Extension(); }

void setHostDrawingExtension(const QString& extension) { Extension() = extension; }

}  // namespace cad
