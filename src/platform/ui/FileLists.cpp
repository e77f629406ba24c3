#include "platform/ui/FileLists.h"

#include "platform/desktop/DrivePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace ui {

namespace {

bool Posix(const QString& typed) { return typed.startsWith(QLatin1Char('/')); }

// "c:\dwg\" and "c:/dwg" as "c:\dwg"; a drive root keeps its separator. A path of this
// machine outside every drive ("/srv/plans") keeps its own form.
QString Normalised(QString typed) {
    if (Posix(typed)) {
        typed.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return QDir::cleanPath(typed);
    }
    typed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (typed.size() == 2 && typed[1] == QLatin1Char(':')) return typed + QLatin1Char('\\');
    while (typed.size() > 3 && typed.endsWith(QLatin1Char('\\'))) typed.chop(1);
    return typed;
}

bool Readable(const QString& typed) {
    const QString local = desktop::LocalPath(typed);
    return !local.isEmpty() && QFileInfo(local).isDir() && QFileInfo(local).isReadable();
}

}  // namespace

PathError::PathError(const QString& path) : std::runtime_error(("cannot read " + path).toStdString()), path_(path) {}

bool MatchesPattern(const QString& name, const QString& patterns) {
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed();
        if (pattern.isEmpty()) continue;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(name).hasMatch()) return true;
        // "*.*" matches names without a dot too.
        if (pattern == QStringLiteral("*.*")) return true;
    }
    return false;
}

QString JoinTyped(const QString& folder, const QString& name) {
    const QChar separator = Posix(folder) ? QLatin1Char('/') : QLatin1Char('\\');
    return folder.endsWith(separator) ? folder + name : folder + separator + name;
}

// ---- drives ------------------------------------------------------------------------------

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    Refresh();
    QObject::connect(this, &QComboBox::activated, this, [this](int index) {
        const QString chosen = itemText(index);
        try {
            setDrive(chosen);
        } catch (const PathError& error) {
            if (current_ >= 0) setCurrentIndex(current_);
            if (onError) onError(error);
        }
    });
}

void DriveListBox::Refresh() {
    const QString was = Drive();
    const QSignalBlocker quiet(this);
    clear();
    addItems(desktop::Drives());
    current_ = std::max(0, findText(was));
    setCurrentIndex(count() > 0 ? current_ : -1);
}

QString DriveListBox::Drive() const { return currentIndex() >= 0 ? currentText() : QString(); }

void DriveListBox::setDrive(const QString& drive) {
    const QString letter = drive.left(1).toLower() + QLatin1Char(':');
    if (!Readable(letter + QLatin1Char('\\'))) throw PathError(letter);
    int index = findText(letter);
    if (index < 0) {
        addItem(letter);
        index = count() - 1;
    }
    const bool changed = index != current_;
    current_ = index;
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    if (changed && onChange) onChange();
}

// ---- folders -----------------------------------------------------------------------------

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    QObject::connect(this, &QListWidget::itemActivated, this,
                     [this](QListWidgetItem* item) { setPath(List(row(item))); });
    QObject::connect(this, &QListWidget::itemClicked, this, [this] {
        if (onClick) onClick();
    });
}

QString DirListBox::List(int index) const {
    return index >= 0 && index < entries_.size() ? entries_[index] : QString();
}

void DirListBox::setPath(const QString& path) {
    QString typed = Normalised(path);
    if (typed.size() >= 2 && typed[1] == QLatin1Char(':')) typed[0] = typed[0].toLower();
    if (!Readable(typed)) throw PathError(path);
    const bool changed = typed != path_;
    path_ = typed;
    Refresh();
    if (changed && onChange) onChange();
}

void DirListBox::Refresh() {
    entries_.clear();
    clear();
    if (path_.isEmpty()) return;
    // Ancestors from the root down, each indented one step further.
    const bool posix = Posix(path_);
    const QStringList parts = path_.split(posix ? QLatin1Char('/') : QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString walked = posix ? QStringLiteral("/") : QString();
    int depth = 0;
    if (posix) {
        entries_ << walked;
        addItem(walked);
        ++depth;
    }
    for (const QString& part : parts) {
        walked = walked.isEmpty() ? part + QLatin1Char('\\') : JoinTyped(walked, part);
        entries_ << Normalised(walked);
        addItem(QString(depth * 2, QLatin1Char(' ')) + (depth == 0 ? walked : part));
        ++depth;
    }
    setCurrentRow(entries_.size() - 1);
    QDir dir(desktop::LocalPath(path_));
    QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(subfolders.begin(), subfolders.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& sub : subfolders) {
        entries_ << JoinTyped(path_, sub);
        addItem(QString(depth * 2, QLatin1Char(' ')) + sub);
    }
}

// ---- files -------------------------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    QObject::connect(this, &QListWidget::itemClicked, this, [this] {
        if (onClick) onClick();
    });
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (onDblClick) onDblClick();
    });
}

void FileListBox::setPath(const QString& path) {
    path_ = Normalised(path);
    Refresh();
}

void FileListBox::setPattern(const QString& pattern) {
    pattern_ = pattern;
    Refresh();
}

void FileListBox::Refresh() {
    clear();
    if (path_.isEmpty()) return;
    const QString local = desktop::LocalPath(path_);
    if (local.isEmpty()) return;
    QStringList names;
    for (const QFileInfo& info : QDir(local).entryInfoList(QDir::Files | QDir::NoDotAndDotDot)) {
        if (info.isHidden()) continue;
        if (MatchesPattern(info.fileName(), pattern_)) names << info.fileName();
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    addItems(names);
}

QString FileListBox::List(int index) const {
    const QListWidgetItem* it = item(index);
    return it != nullptr ? it->text() : QString();
}

QString FileListBox::FileName() const { return List(currentRow()); }

}  // namespace ui
