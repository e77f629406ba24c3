/*
 * Routes every box through one Dialogs object: the installed one if set, else a QtDialogs built on
 * first use. ScopedDialogs installs one for a scope and restores whatever was there before, so
 * scopes nest.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/QtDialogs.h"

#include <QFileInfo>

namespace ui {
namespace {
Dialogs* installed = nullptr;
}

Dialogs& dialogs() {
    static QtDialogs programDialogs;
    return installed != nullptr ? *installed : programDialogs;
}

Dialogs* setDialogs(Dialogs* service) {
    Dialogs* previous = installed;
    installed = service;
    return previous;
}

ScopedDialogs::ScopedDialogs(Dialogs& service) : previous_(setDialogs(&service)) {}

ScopedDialogs::~ScopedDialogs() { setDialogs(previous_); }

Answer MsgBox(const MessageBoxRequest& request) { return dialogs().showMessage(request); }

QString InputBox(const InputBoxRequest& request) { return dialogs().showInput(request).value_or(QString()); }

namespace {
std::optional<QString> showFile(FileDialogKind kind, const FileDialogRequest& request) {
    std::optional<QString> path = dialogs().showFile(kind, request);
    // An empty path is not given an extension; it is then treated as Cancel.
    if (path && !path->isEmpty()) *path = withDefaultExtension(*path, request.defaultExt);
    if (path && path->isEmpty()) return std::nullopt;
    return path;
}
}  // namespace

std::optional<QString> ShowOpen(const FileDialogRequest& request) { return showFile(FileDialogKind::Open, request); }

std::optional<QString> ShowSave(const FileDialogRequest& request) { return showFile(FileDialogKind::Save, request); }

QList<QStringList> filterPatterns(const QString& filter) {
    QList<QStringList> patterns;
    const QStringList parts = filter.split(u'|');
    // Patterns sit at the odd positions: "CSV files (*.csv)|*.csv|All files (*.*)|*.*" gives
    // [*.csv] and [*.*]. A trailing description without a pattern is ignored.
    for (qsizetype i = 1; i < parts.size(); i += 2) patterns << parts[i].split(u';', Qt::SkipEmptyParts);
    return patterns;
}

QStringList nameFilters(const QString& filter) {
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        // "CSV files (*.csv)" already contains "(*.csv)" and is kept as it is; "Tables" with
        // "*.a;*.b" becomes "Tables (*.a *.b)".
        if (description.contains(u'(' + patterns + u')')) {
            filters << description;
        } else {
            filters << description + QStringLiteral(" (") + patterns + u')';
        }
    }
    return filters;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || path.isEmpty()) return path;
    const QString name = QFileInfo(path).fileName();
    // The dot test looks only at the file name, so "out" inside a dotted folder still becomes
    // "out.csv", while "a.txt" stays as it is.
    if (name.contains(u'.')) return path;
    QString ext = extension;
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    return path + u'.' + ext;
}

}  // namespace ui
