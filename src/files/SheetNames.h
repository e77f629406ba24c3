#pragma once

// Names of the sheet files that the sheet splitter writes. A name comes from typed text or
// from a text of the drawing; before it becomes a path it is reduced to one file-name
// component, so no name can reach outside the output folder or be refused by the file
// system half way through a run.

#include <QString>

#include <optional>

namespace files {

// The name as one file-name component: the characters \ / : * ? " < > | and control
// characters replaced by "_". Nothing for an empty name, "." or "..".
std::optional<QString> SafeSheetName(const QString& name);

// Every blank (U+0020) removed; other white space stays.
QString WithoutBlanks(const QString& name);

// The local path of the sheet file: the folder text (as typed, a drive letter allowed)
// followed directly by the name and the host's drawing extension. Nothing when the folder's
// drive names no folder here, or when the path would not lie in the folder that the folder
// text names up to its last separator.
std::optional<QString> SheetFilePath(const QString& folderText, const QString& safeName, const QString& extension);

// The text of a multi-line text without its format codes, lines joined by one blank.
QString PlainMultiLineText(const QString& raw);

}  // namespace files
