#pragma once

// The THUMBNAILIMAGE section of a DXF file: the preview picture (a device-independent
// bitmap) as hexadecimal text, placed after the other sections.

#include <QByteArray>
#include <QString>

namespace cad::dxf {

// The section's lines for the bitmap.
QByteArray ThumbnailSection(const QByteArray& dib);

// Puts the section into the written file before its end marker. False when the file could
// not be read or written again; the drawing in it is then as it was written.
bool AddThumbnailSection(const QString& path, const QByteArray& dib);

}  // namespace cad::dxf
