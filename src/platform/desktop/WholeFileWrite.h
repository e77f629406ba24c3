#pragma once

// Writing a file through QSaveFile so that it ends up whole or not at all. QSaveFile alone
// lets two failures through: a write the system takes only in part returns the part without
// an error (the rest silently missing), and a file small enough to stay in the write buffer
// is written out by commit(), which replaces the old file even when that last write fails
// (a full disk then leaves an empty or cut file where the old one stood).

#include <QByteArrayView>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace desktop {

// Writes every byte of `bytes` to `device`, writing on after a partial write so that the
// failing write gives its reason. Returns an empty text, or why not all bytes were written.
QString WriteWhole(QIODevice& device, QByteArrayView bytes);

// Sends what `file` still buffers and, when all of it is written, replaces the target with
// it. Returns an empty text, or why the file could not be saved; the target is then as it
// was and the temporary file is gone.
QString CommitWhole(QSaveFile& file);

// Writes `bytes` as the whole content of `path` (temporary file, then rename). Returns an
// empty text, or why the file could not be saved; `path` is then as it was.
QString SaveWholeFile(const QString& path, QByteArrayView bytes);

}  // namespace desktop
