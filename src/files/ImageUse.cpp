/*
 * Matches the picture files of a folder against the raster images placed in a drawing.
 * ImagePathsOfDrawing gathers each IMAGE entity's stored path through a scratch selection set and
 * resolves it with ResolveImagePath. FilterByImages then compares the folder's entries with those
 * paths through SamePath and keeps either the used entries or the unused ones.
 */
#include "files/ImageUse.h"

#include "host/SelectionHelpers.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/entities/RasterImage.h"
#include "platform/desktop/DrivePaths.h"

#include <QDir>

namespace files {

namespace {

bool SamePath(const QString& a, const QString& b) {
    // Both sides are cleaned first, so "a/./b.png" and "A/b.PNG" compare equal.
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ResolveImagePath(const QString& stored, const QString& drawingFolder) {
    // "C:\img\a.png" and "\img\a.png" count as absolute, while "img\a.png" is joined to DWGPREFIX.
    const bool drive = stored.size() >= 2 && stored[1] == QLatin1Char(':');
    if (drive || stored.startsWith(QLatin1Char('\\')) || stored.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(desktop::LocalPath(stored));
    QString relative = stored;
    // Backslashes become slashes so that QDir joins the parts the same way on every platform.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(drawingFolder).filePath(relative));
}

QStringList ImagePathsOfDrawing(cad::Document& doc) {
    const QString folder = doc.GetVariable(QStringLiteral("DWGPREFIX")).toText();
    // Any earlier set of this name is removed so the new set starts from no earlier selection.
    host::DeleteSelectionSetIfExists(host::ScratchSetName);
    auto set = doc.SelectionSets()->Add(host::ScratchSetName);
    QStringList paths;
    try {
        set->Select(cad::SelectAll, {}, {}, {0}, {QStringLiteral("IMAGE")});
        for (int i = 0; i < set->Count(); ++i)
            if (auto image = std::dynamic_pointer_cast<cad::RasterImage>(set->Item(i)))
                paths << ResolveImagePath(image->ImageFile(), folder);
    } catch (...) {
        // The scratch set is deleted on the failing path as well as the normal one before the
        // error goes on.
        host::DeleteSelectionSetIfExists(host::ScratchSetName);
        throw;
    }
    host::DeleteSelectionSetIfExists(host::ScratchSetName);
    return paths;
}

QStringList FilterByImages(const QStringList& entries, const QString& folder, const QStringList& imagePaths,
                           bool used) {
    const QDir dir(folder);
    QStringList out;
    if (used) {
        // With the images in the outer loop, the result follows drawing order, so an image placed
        // twice adds its entry twice.
        for (const QString& image : imagePaths)
            for (const QString& entry : entries)
                if (SamePath(dir.filePath(entry), image)) out << entry;
        return out;
    }
    for (const QString& entry : entries) {
        bool named = false;
        for (const QString& image : imagePaths) named = named || SamePath(dir.filePath(entry), image);
        if (!named) out << entry;
    }
    return out;
}

}  // namespace files
