#include "host/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace host {

namespace {
QString& Override() {
    static QString folder;
    return folder;
}
}  // namespace

QString ProgramFolder() {
    if (!Override().isEmpty()) return Override();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFilePath(const QString& name) {
    QString relative = name;
    relative.replace(u'\\', u'/');
    while (relative.startsWith(u'/')) relative.remove(0, 1);
    return QDir(ProgramFolder()).filePath(relative);
}

void OverrideProgramFolder(const QString& folder) { Override() = folder; }

}  // namespace host
