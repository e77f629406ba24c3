#pragma once

// The drawing browser's settings file "FileControl.ini": a banner, the browser's caption as
// its version line, the folder shown, the preview size, the scroll speed and one line per
// favourite folder ("name , folder"). CP949, CR LF, replaced as a whole when written.

#include <QString>
#include <QStringList>

#include <vector>

namespace files {

struct Favourite {
    QString name;
    QString folder;
    bool operator==(const Favourite&) const = default;
};

struct BrowserSettings {
    QString folder;  // the folder shown (typed form)
    double previewWidth = 1800;
    double previewHeight = 1300;
    QString speed = QStringLiteral("300");  // the speed box's text
    std::vector<Favourite> favourites;
};

// What reading found.
struct BrowserSettingsRead {
    bool found = false;       // the file exists
    bool understood = false;  // its version line is the caption
    bool folderRead = false;  // line 3 was there
};

inline const QString BrowserCaption = QStringLiteral("화일관리 Ver1.0");

// The lines as written. The speed is written as the number in its box; a box that holds no
// number writes the default speed.
QStringList BrowserSettingsLines(const BrowserSettings& s);
// Applies the lines to `s` in order; a missing line ends the reading, keeping what was read.
// Favourites are split at the last " , " of their line.
BrowserSettingsRead ApplyBrowserSettingsLines(const QStringList& lines, BrowserSettings& s);

QString BrowserSettingsPath();
BrowserSettingsRead ReadBrowserSettings(const QString& path, BrowserSettings& s);
// Throws host::FileError when the file cannot be written (the old file is then untouched).
void WriteBrowserSettings(const QString& path, const BrowserSettings& s);

}  // namespace files
