#pragma once

// The drawing browser's settings file "FileControl.ini": a banner, the browser's caption as
// its version line, the folder shown, the preview size, the scroll speed and one line per
// favourite folder ("name , folder"). CP949, CR LF, replaced as a whole when written.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace files {

// The preview sizes the options window offers (its scroll bars count hundreds of twips) and
// the design size, which stands in for a size out of that range.
inline constexpr double kPreviewMinWidth = 500;
inline constexpr double kPreviewMaxWidth = 4000;
inline constexpr double kPreviewMinHeight = 500;
inline constexpr double kPreviewMaxHeight = 3000;
inline constexpr double kDefaultPreviewWidth = 1800;
inline constexpr double kDefaultPreviewHeight = 1300;
inline constexpr std::int16_t kDefaultScrollSpeed = 300;

// The scroll speed a speed text gives: its leading number rounded to a whole number; a
// number below 1 or above what the speed can hold (32767) gives the default speed.
std::int16_t ScrollSpeedOf(const QString& text);

struct Favourite {
    QString name;
    QString folder;
    bool operator==(const Favourite&) const = default;
};

struct BrowserSettings {
    QString folder;  // the folder shown (typed form)
    double previewWidth = kDefaultPreviewWidth;
    double previewHeight = kDefaultPreviewHeight;
    QString speed = QStringLiteral("300");  // the speed box's text
    std::vector<Favourite> favourites;
};

// What reading found.
struct BrowserSettingsRead {
    bool found = false;       // the file exists
    bool understood = false;  // its version line is the caption
    bool folderRead = false;  // line 3 was there
    // The lines whose value was out of range and gave way to the default, as they stand.
    QStringList refused;
};

inline const QString BrowserCaption = QStringLiteral("화일관리 Ver1.0");

// The lines as written. The speed is written as the number in its box; a box that holds no
// number writes the default speed.
QStringList BrowserSettingsLines(const BrowserSettings& s);
// Applies the lines to `s` in order; a missing line ends the reading, keeping what was read.
// A preview size out of the options' range, or a speed that gives no usable speed, leaves
// the default in `s` and is named in `refused`.
// A favourite line is two comma-separated fields, name then folder, blanks around each
// dropped; a field that holds a comma (or has blanks at either end) is written between
// double quotes, which keeps it one field. A line without quotes is split at its last " , ".
BrowserSettingsRead ApplyBrowserSettingsLines(const QStringList& lines, BrowserSettings& s);

QString BrowserSettingsPath();
BrowserSettingsRead ReadBrowserSettings(const QString& path, BrowserSettings& s);
// Throws host::FileError when the file cannot be written (the old file is then untouched).
void WriteBrowserSettings(const QString& path, const BrowserSettings& s);

}  // namespace files
