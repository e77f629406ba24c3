#include "files/BrowserSettings.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"

namespace files {

namespace {

const QString kBanner = QStringLiteral("Pinmark FileControl Ini FIle...Programed By Tamo Quorbel");
const QString kWidth = QStringLiteral("PreView Width =");
const QString kHeight = QStringLiteral("PreView Height=");
const QString kSpeed = QStringLiteral("Scroll Speed  =");
const QString kSeparator = QStringLiteral(" , ");
constexpr qsizetype kLabelLength = 15;

QString Printed(double v) { return QStringLiteral(" ") + host::FormatGeneral(v); }

QString SpeedLine(const QString& speed) {
    try {
        return Printed(host::ParseNumberStrict<double>(speed));
    } catch (const host::NumberError&) {
        return QStringLiteral(" 300");
    }
}

}  // namespace

QStringList BrowserSettingsLines(const BrowserSettings& s) {
    QStringList lines{kBanner,
                      BrowserCaption,
                      s.folder,
                      kWidth + Printed(s.previewWidth),
                      kHeight + Printed(s.previewHeight),
                      kSpeed + SpeedLine(s.speed)};
    for (const Favourite& f : s.favourites) lines << f.name + kSeparator + f.folder;
    return lines;
}

BrowserSettingsRead ApplyBrowserSettingsLines(const QStringList& lines, BrowserSettings& s) {
    BrowserSettingsRead read{.found = true};
    if (lines.size() < 2 || lines[1] != BrowserCaption) return read;
    read.understood = true;
    if (lines.size() < 3) return read;
    s.folder = lines[2];
    read.folderRead = true;
    if (lines.size() < 4) return read;
    s.previewWidth = host::ParseLeadingNumber(lines[3].mid(kLabelLength));
    if (lines.size() < 5) return read;
    s.previewHeight = host::ParseLeadingNumber(lines[4].mid(kLabelLength));
    if (lines.size() < 6) return read;
    s.speed = lines[5].mid(kLabelLength);
    for (qsizetype i = 6; i < lines.size(); ++i) {
        const qsizetype cut = lines[i].lastIndexOf(kSeparator);
        if (cut < 0) {
            s.favourites.push_back({lines[i].trimmed(), QString()});
            continue;
        }
        s.favourites.push_back({lines[i].left(cut).trimmed(), lines[i].mid(cut + kSeparator.size()).trimmed()});
    }
    return read;
}

QString BrowserSettingsPath() { return host::ProgramFilePath(QStringLiteral("\\FileControl.ini")); }

BrowserSettingsRead ReadBrowserSettings(const QString& path, BrowserSettings& s) {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError& e) {
        return {.found = e.kind() != host::FileError::Kind::NotFound};
    }
    return ApplyBrowserSettingsLines(lines, s);
}

void WriteBrowserSettings(const QString& path, const BrowserSettings& s) {
    host::WriteCp949Lines(path, BrowserSettingsLines(s));
}

}  // namespace files
