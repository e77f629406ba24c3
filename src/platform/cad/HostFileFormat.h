#pragma once

// Not an automation member: the extension of the drawing files the running host writes
// (with its dot), so that a tool asking whether a file exists asks about the name the host
// will really write. The reference host writes ".dwg"; the built-in host sets ".dxf" when
// it is installed.

#include <QString>

namespace cad {

QString HostDrawingExtension();
void setHostDrawingExtension(const QString& extension);

}  // namespace cad
