#include "files/BrowserSettings.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"

#include <algorithm>
#include <limits>

namespace files {

namespace {

const QString kBanner = QStringLiteral("Pinmark FileControl Ini FIle...Programed By Tamo Quorbel");
const QString kWidth = QStringLiteral("PreView Width =");
const QString kHeight = QStringLiteral("PreView Height=");
const QString kSpeed = QStringLiteral("Scroll Speed  =");
const QString kSeparator = QStringLiteral(" , ");
constexpr qsizetype kLabelLength = 15;

QString Printed(double v) { return QStringLiteral(" ") + host::FormatGeneral(v); }

// A field that the comma-separated reading would split or trim goes between double quotes.
QString Field(const QString& text) {
    const bool quoted = text.contains(QLatin1Char(',')) || text != text.trimmed() ||
                        text.startsWith(QLatin1Char('"'));
    return quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

// A name field without its quotes, when it has them.
QString Unquoted(const QString& field) {
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        return field.mid(1, field.size() - 2);
    return field;
}

Favourite FavouriteOf(const QString& line) {
    const QString t = line.trimmed();
    // A quoted folder ends the line; a folder name holds no quote, so its opening quote is
    // the one before the last.
    if (t.size() >= 2 && t.endsWith(QLatin1Char('"'))) {
        const qsizetype open = t.lastIndexOf(QLatin1Char('"'), t.size() - 2);
        const QString before = open >= 0 ? t.left(open).trimmed() : QString();
        if (before.endsWith(QLatin1Char(',')))
            return {Unquoted(before.chopped(1).trimmed()), t.mid(open + 1, t.size() - open - 2)};
    }
    // A quoted name before a folder without quotes or commas: the name ends at the last quote
    // that a comma follows, so quotes and commas inside it stay in it.
    if (t.startsWith(QLatin1Char('"'))) {
        for (qsizetype q = t.lastIndexOf(QLatin1Char('"')); q > 0; q = t.lastIndexOf(QLatin1Char('"'), q - 1)) {
            const QString rest = t.mid(q + 1).trimmed();
            if (rest.startsWith(QLatin1Char(',')) && !rest.contains(QLatin1Char('"')) &&
                !rest.mid(1).contains(QLatin1Char(',')))
                return {t.mid(1, q - 1), rest.mid(1).trimmed()};
        }
    }
    // Without quotes (as written before fields were quoted): split at the last " , ", else at
    // the first comma.
    const qsizetype cut = line.lastIndexOf(kSeparator);
    if (cut < 0) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0) return {t, QString()};
        return {line.left(comma).trimmed(), line.mid(comma + 1).trimmed()};
    }
    return {line.left(cut).trimmed(), line.mid(cut + kSeparator.size()).trimmed()};
}

bool InRange(double v, double low, double high) { return v >= low && v <= high; }  // NaN is not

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
    for (const Favourite& f : s.favourites) lines << Field(f.name) + kSeparator + Field(f.folder);
    return lines;
}

BrowserSettingsRead ApplyBrowserSettingsLines(const QStringList& lines, BrowserSettings& s) {
    BrowserSettingsRead read;
    read.found = true;
    if (lines.size() < 2 || lines[1] != BrowserCaption) return read;
    read.understood = true;
    if (lines.size() < 3) return read;
    s.folder = lines[2];
    read.folderRead = true;
    if (lines.size() < 4) return read;
    const double width = host::ParseLeadingNumber(lines[3].mid(kLabelLength));
    if (InRange(width, kPreviewMinWidth, kPreviewMaxWidth)) {
        s.previewWidth = width;
    } else {
        s.previewWidth = kDefaultPreviewWidth;
        read.refused << lines[3];
    }
    if (lines.size() < 5) return read;
    const double height = host::ParseLeadingNumber(lines[4].mid(kLabelLength));
    if (InRange(height, kPreviewMinHeight, kPreviewMaxHeight)) {
        s.previewHeight = height;
    } else {
        s.previewHeight = kDefaultPreviewHeight;
        read.refused << lines[4];
    }
    if (lines.size() < 6) return read;
    const QString speed = lines[5].mid(kLabelLength);
    const double speedValue = host::ParseLeadingNumber(speed);
    if (InRange(speedValue, 0.5, std::numeric_limits<std::int16_t>::max())) {
        s.speed = speed;
    } else {
        s.speed = QString::number(kDefaultScrollSpeed);
        read.refused << lines[5];
    }
    for (qsizetype i = 6; i < lines.size(); ++i) s.favourites.push_back(FavouriteOf(lines[i]));
    return read;
}

std::int16_t ScrollSpeedOf(const QString& text) {
    const double value = host::ParseLeadingNumber(text);
    if (!InRange(value, 0.5, std::numeric_limits<std::int16_t>::max())) return kDefaultScrollSpeed;
    return std::max<std::int16_t>(1, host::RoundHalfEven<std::int16_t>(value));
}

QString BrowserSettingsPath() { return host::ProgramFilePath(QStringLiteral("\\FileControl.ini")); }

BrowserSettingsRead ReadBrowserSettings(const QString& path, BrowserSettings& s) {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError& e) {
        BrowserSettingsRead unread;
        unread.found = e.kind() != host::FileError::Kind::NotFound;
        return unread;
    }
    return ApplyBrowserSettingsLines(lines, s);
}

void WriteBrowserSettings(const QString& path, const BrowserSettings& s) {
    host::WriteCp949Lines(path, BrowserSettingsLines(s));
}

}  // namespace files
