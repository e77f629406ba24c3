#pragma once

// Paths as users type them on the reference desktop ("c:\dwg\", "D:\Project\plan.dxf"),
// read on this machine. A drive letter names a folder here: C: is the user's home folder;
// other letters name nothing unless a folder has been given to them. Backslashes and
// slashes both separate folders. The typed text is what the user sees; only the file
// system call gets the local form.

#include <QChar>
#include <QString>
#include <QStringList>

namespace desktop {

// The local form of a typed path: "c:\dwg\a" is <home>/dwg/a, "\dwg" (the current drive's
// root, C:) is <home>/dwg, a relative "dwg\a" stays relative. A path of a drive that names
// no folder gives an empty text (no file can be reached through it).
QString LocalPath(const QString& typed);

// The folder a drive letter names, empty when it names none. Letters without regard to case.
QString DriveFolder(QChar letter);
// Gives a letter a folder (tests, or a machine with more places); an empty folder takes it
// away again. C: goes back to the home folder when its folder is taken away.
void SetDriveFolder(QChar letter, const QString& folder);
// The drives that name a folder, as "c:", "d:" ... in letter order.
QStringList Drives();

// The typed form of a local path: under a drive's folder it reads "c:\dwg\a"; other paths
// come back with their separators as they are.
QString TypedPath(const QString& local);

}  // namespace desktop
