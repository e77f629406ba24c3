#include "civil/SteelScheduleFile.h"

#include "civil/SteelEditRules.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/VbString.h"

#include <algorithm>
#include <optional>

namespace civil {

namespace {

constexpr int kFieldStart[6] = {1, 21, 41, 51, 61, 71};

// The count of a file's third line: digits between blanks, at least 1 (the blank last row is
// always counted) and at most MaxScheduleFileCount.
std::optional<qsizetype> ScheduleRowCount(const QString& line) {
    const QString digits = line.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    qsizetype count = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        count = count * 10 + (c.unicode() - u'0');
        if (count > MaxScheduleFileCount) return std::nullopt;
    }
    if (count < 1) return std::nullopt;
    return count;
}

// A line for a message: a damaged line may be as long as the file, and may hold characters
// (a NUL) that would end the message where they stand; those are shown by their codes.
QString ShownCountLine(const QString& line) {
    constexpr qsizetype kShown = 40;
    QString shown;
    for (const QChar c : line.left(kShown)) {
        if (c.isPrint())
            shown += c;
        else
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return line.size() <= kShown ? shown : shown + QStringLiteral("…");
}

}  // namespace

QString FormatScheduleLine(const ScheduleFields& fields) {
    QString line;
    for (int f = 0; f < 6; ++f) {
        const int start = kFieldStart[f];
        if (line.size() < start - 1) line += QString(start - 1 - line.size(), u' ');
        const int width = FieldWidth(f);
        line += width > 0 ? fields[static_cast<std::size_t>(f)].left(width) : fields[static_cast<std::size_t>(f)];
    }
    return line;
}

ScheduleFields ParseScheduleLine(const QString& line) {
    ScheduleFields fields;
    for (int f = 0; f < 6; ++f) {
        const int start = kFieldStart[f];
        const QString part = f < 5 ? host::Mid(line, start, kFieldStart[f + 1] - start) : host::Mid(line, start);
        fields[static_cast<std::size_t>(f)] = host::Trim(part);
    }
    return fields;
}

QStringList ScheduleFileLines(const ScheduleCells& cells) {
    QStringList lines;
    lines << ScheduleFileBanner << QString();
    lines << u' ' + host::FormatGeneral(static_cast<std::int64_t>(cells.Rows() - 1)) + u' ';
    for (int r = 1; r < cells.Rows(); ++r) {
        ScheduleFields fields;
        for (int c = 0; c < 6; ++c) fields[static_cast<std::size_t>(c)] = cells.TextMatrix(r, c);
        lines << FormatScheduleLine(fields);
    }
    return lines;
}

void WriteScheduleFile(const QString& path, const ScheduleCells& cells) {
    host::WriteCp949Lines(path, ScheduleFileLines(cells));
}

ScheduleFileContents ReadScheduleFile(const QString& path) {
    const QStringList lines = host::ReadCp949Lines(path);
    ScheduleFileContents contents;
    if (lines.size() < 3) {
        contents.notice = QStringLiteral("화일이 행 수를 적은 3번째 줄 전에 끝납니다. 읽은 행이 없습니다.");
        return contents;
    }
    // The count includes the blank last row, whose line is never read. A line that is no
    // count at all (a text, a negative or fractional number, one beyond what a grid can hold)
    // is refused: opening such a file as an empty schedule would invite a save over its rows.
    const std::optional<qsizetype> written = ScheduleRowCount(lines[2]);
    if (!written)
        throw host::FileError(
            host::FileError::Kind::Read, path,
            QStringLiteral("3번째 줄의 행 수 \"%1\"는 읽을 수 있는 행 수가 아닙니다. 화일을 열지 않았습니다.")
                .arg(ShownCountLine(host::Trim(lines[2]))));
    const qsizetype announced = *written - 1;
    const qsizetype available = lines.size() - 3;
    const qsizetype count = std::min(available, announced);
    contents.rows.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) contents.rows.push_back(ParseScheduleLine(lines[3 + i]));
    if (available < announced)
        contents.notice = QStringLiteral("3번째 줄의 행 수는 %1이나 화일에는 %2행뿐입니다. 있는 행만 읽었습니다.")
                              .arg(*written)
                              .arg(available);
    return contents;
}

}  // namespace civil
