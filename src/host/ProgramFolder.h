#pragma once

// "The program folder": where the settings files and tables live, beside the executable.

#include <QString>

namespace host {

// The folder of the running executable, or the folder a test has set.
QString ProgramFolder();

// A file name in the form "\Name.ini" joined to the program folder: the folder, "/",
// "Name.ini". Backslashes in the name count as folder separators.
QString ProgramFilePath(const QString& name);

// Points ProgramFolder() at `folder` (tests); an empty text restores the executable's folder.
void OverrideProgramFolder(const QString& folder);

}  // namespace host
