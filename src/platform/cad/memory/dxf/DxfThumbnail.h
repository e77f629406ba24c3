#pragma once

// The THUMBNAILIMAGE section of a DXF file: the preview picture (a device-independent
// bitmap) as hexadecimal text, placed after the other sections.

#include <QByteArray>

namespace cad::dxf {

// The section's lines for the bitmap; the writer puts them before the file's end marker.
QByteArray ThumbnailSection(const QByteArray& dib);

}  // namespace cad::dxf
