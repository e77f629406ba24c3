#pragma once

// The window toolkit's drive, folder and file lists. Paths are in the typed form the user
// sees ("c:\dwg"); a drive letter names a folder of this machine (desktop/DrivePaths). Each
// list tells its owner of a change through a plain callback, run after the list has changed.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace ui {

// A drive or folder that cannot be read.
class PathError : public std::runtime_error {
public:
    explicit PathError(const QString& path);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// The drives, as "c:" ...; the chosen one is Drive().
class DriveListBox : public QComboBox {
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    QString Drive() const;
    // Chooses the drive of the path's first letter ("d:\x" or "d"); PathError for a drive
    // that names no folder (the list stays as it was). Runs onChange when it changed.
    void setDrive(const QString& drive);
    // Reads the drives again.
    void Refresh();

    std::function<void()> onChange;
    // The user chose a drive that cannot be read; the list has gone back to the drive before.
    std::function<void(const PathError&)> onError;

private:
    int current_ = -1;
};

// The folder list: the folders from the drive's root down to Path, then Path's subfolders.
// A double click (or Enter) on an entry opens it; a single click only selects it.
class DirListBox : public QListWidget {
public:
    explicit DirListBox(QWidget* parent = nullptr);

    // Typed form, without a closing separator except at a drive root ("c:\").
    QString Path() const { return path_; }
    // Opens the folder; PathError when it cannot be read (the list stays as it was). A bare
    // drive "d:" opens that drive's current folder (its root here). Runs onChange when the
    // path changed.
    void setPath(const QString& path);
    // The typed path of entry `index`.
    QString List(int index) const;
    void Refresh();

    std::function<void()> onChange;
    std::function<void()> onClick;

private:
    QString path_;
    QStringList entries_;
};

// The normal files of a folder (hidden and system files left out) whose names match the
// pattern, sorted by name without regard to case; the names without folder.
class FileListBox : public QListWidget {
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // A folder that cannot be read gives an empty list.
    void setPath(const QString& path);
    QString Pattern() const { return pattern_; }
    // Several patterns separated by ";" ("*.dwg;*.dxf"), matched without regard to case.
    // An empty pattern lists nothing.
    void setPattern(const QString& pattern);
    void Refresh();

    int ListCount() const { return count(); }
    QString List(int index) const;
    // -1 when none is chosen.
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index) { setCurrentRow(index); }
    // The chosen entry's name, "" when none is chosen.
    QString FileName() const;

    std::function<void()> onClick;
    std::function<void()> onDblClick;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// Whether a file name matches one of the ";"-separated patterns, without regard to case.
bool MatchesPattern(const QString& name, const QString& patterns);

// Joins a typed folder and a name with one "\" ("c:\" and "a" give "c:\a").
QString JoinTyped(const QString& folder, const QString& name);

}  // namespace ui
