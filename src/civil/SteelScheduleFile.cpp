#include "civil/SteelScheduleFile.h"

#include "civil/SteelEditRules.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/VbString.h"

#include <algorithm>

namespace civil {

namespace {

constexpr int kFieldStart[6] = {1, 21, 41, 51, 61, 71};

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

std::vector<ScheduleFields> ReadScheduleFile(const QString& path) {
    const QStringList lines = host::ReadCp949Lines(path);
    std::vector<ScheduleFields> rows;
    if (lines.size() < 3) return rows;
    // The count includes the blank last row, whose line is never read. A count beyond what
    // a grid can hold is no row count at all: opening such a file as an empty schedule would
    // invite a save over its rows.
    const double written = host::ParseLeadingNumber(lines[2]);
    if (written > static_cast<double>(MaxScheduleFileCount))
        throw host::FileError(
            host::FileError::Kind::Read, path,
            QStringLiteral("3번째 줄의 행 수 \"%1\"는 읽을 수 있는 행 수가 아닙니다. 화일을 열지 않았습니다.")
                .arg(host::Trim(lines[2])));
    const double announced = written - 1;
    const qsizetype available = lines.size() - 3;
    const qsizetype count = announced > 0 ? std::min<qsizetype>(available, static_cast<qsizetype>(announced)) : 0;
    for (qsizetype i = 0; i < count; ++i) rows.push_back(ParseScheduleLine(lines[3 + i]));
    return rows;
}

}  // namespace civil
