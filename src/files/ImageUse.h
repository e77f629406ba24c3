#pragma once

// Which picture files of a folder a drawing uses. The paths stored in image entities are
// resolved against the drawing's folder and compared as whole paths, without regard to case,
// so that an image the drawing uses is never taken for an unused one because its name was
// written in other capitals.

#include "platform/cad/Document.h"

#include <QString>
#include <QStringList>

namespace files {

// The local path an image entity's stored path names: a drive letter or a leading separator
// makes it absolute; otherwise it is relative to the drawing's folder (DWGPREFIX).
QString ResolveImagePath(const QString& stored, const QString& drawingFolder);

// The resolved paths of every image entity of the drawing, in drawing order (an image placed
// twice is there twice). Selects into the scratch set "TEMP" and deletes it again.
QStringList ImagePathsOfDrawing(cad::Document& doc);

// With `used`: for each image in order, the entries (file names of `folder`, a local path)
// that it names, so an image placed twice lists its file twice. Without: the entries that no
// image names, in their order.
QStringList FilterByImages(const QStringList& entries, const QString& folder, const QStringList& imagePaths, bool used);

}  // namespace files
