/*
 * Reads and writes sheets as CSV text. Reading decodes the bytes, first as UTF-8 with any
 * byte-order mark dropped, otherwise as CP949 through iconv. parseCsv then splits the text into
 * rows of fields, and fillSheet stores each field through cellValueOf from A1. Writing takes the
 * used area's bounds from the sheet's dump and collects each cell's shown text. It trims blank
 * trailing rows and columns, quotes the fields where needed and saves the result through
 * SaveWholeFile.
 */
#include "platform/excel/CsvFile.h"

#include "platform/desktop/WholeFileWrite.h"
#include "platform/excel/Worksheet.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <iconv.h>

#include <algorithm>
#include <optional>

namespace excel {

namespace {

// Bytes in the Korean code page as text; empty when they are not.
std::optional<QString> fromCp949(const QByteArray& bytes) {
    iconv_t converter = iconv_open("UTF-16LE", "CP949");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray in = bytes;
    // Each CP949 character of one or two bytes becomes one two-byte UTF-16 unit, so twice the
    // input size plus slack holds the output.
    QByteArray out(in.size() * 2 + 4, '\0');
    char* source = in.data();
    char* target = out.data();
    std::size_t left = static_cast<std::size_t>(in.size()), room = static_cast<std::size_t>(out.size());
    // An invalid or cut-off byte sequence makes iconv return -1, and the whole file is then
    // rejected rather than partly converted.
    const std::size_t done = iconv(converter, &source, &left, &target, &room);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) return std::nullopt;
    // room is the unused part of the buffer, so the bytes written divided by two give the number
    // of UTF-16 units.
    const qsizetype units = (out.size() - static_cast<qsizetype>(room)) / 2;
    return QString(reinterpret_cast<const QChar*>(out.constData()), units);
}

QString decoded(const QByteArray& bytes, const QString& path) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    // Only bytes that fail a strict UTF-8 decode fall back to CP949; if both fail, the error names
    // the file.
    if (!utf8.hasError()) return text;
    if (auto korean = fromCp949(body)) return *korean;
    throw CsvError(QStringLiteral("%1: the file is neither UTF-8 nor CP949 text").arg(path));
}

}  // namespace

std::vector<QStringList> parseCsv(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    // fieldStarted separates a quote that opens a field from one inside unquoted text: in ab"c the
    // quote is kept as a character.
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is one literal quote, so "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one line end; a lone CR or a lone LF also ends the row.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // A final line without a line break is still kept, and a trailing break adds no empty row:
    // "a,b\n" and "a,b" each give one row.
    if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
    return rows;
}

QString formatCsv(const std::vector<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row) {
            // Fields with commas, quotes, line breaks or edge blanks are quoted, and their quotes
            // doubled, so that parseCsv reads them back unchanged.
            const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                                     field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
                                     field.startsWith(QLatin1Char(' ')) || field.endsWith(QLatin1Char(' '));
            if (!needsQuotes) {
                fields << field;
                continue;
            }
            QString escaped = field;
            escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
            fields << QLatin1Char('"') + escaped + QLatin1Char('"');
        }
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out;
}

QVariant cellValueOf(const QString& field) {
    if (field.isEmpty()) return {};
    bool ok = false;
    const double number = QLocale::c().toDouble(field, &ok);
    // Only the number itself: blanks around it or a grouping comma keep it a text.
    if (ok && field.trimmed() == field && !field.contains(QLatin1Char(','))) return number;
    return field;
}

std::vector<QStringList> readCsvRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw CsvError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return parseCsv(decoded(file.readAll(), path));
}

void fillSheet(const std::vector<QStringList>& rows, Worksheet& into) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const int row = static_cast<int>(r) + 1, column = static_cast<int>(c) + 1;
            // Fields beyond the sheet's last row or column are skipped instead of failing the
            // read.
            if (row > Worksheet::MaxRows || column > Worksheet::MaxColumns) continue;
            into.setValue(row, column, cellValueOf(rows[r][c]));
        }
    }
}

void readCsv(const QString& path, Worksheet& into) { fillSheet(readCsvRows(path), into); }

void writeCsv(const QString& path, const Worksheet& from) {
    // The shown dump bounds the used area (a cell's own tabs and line breaks only widen the
    // bounds); the cells are then read one by one and empty edges dropped.
    const QString shown = from.dump();
    // Rows are the dump's line breaks plus one, and columns the widest line's tabs plus one. A
    // dump of "1\t2\n3" gives 2 rows and 2 columns.
    const int rowBound = shown.isEmpty() ? 0 : static_cast<int>(shown.count(QLatin1Char('\n'))) + 1;
    int columnBound = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        columnBound = std::max(columnBound, static_cast<int>(line.count(QLatin1Char('\t'))) + 1);
    std::vector<QStringList> rows;
    int usedColumns = 0;
    for (int r = 1; r <= rowBound; ++r) {
        QStringList row;
        for (int c = 1; c <= columnBound; ++c) {
            row << from.text(r, c);
            if (!row.back().isEmpty()) usedColumns = std::max(usedColumns, c);
        }
        rows.push_back(row);
    }
    // Trailing rows whose every field is empty are dropped, then each row is cut at the rightmost
    // non-empty column.
    while (!rows.empty() &&
           std::all_of(rows.back().begin(), rows.back().end(), [](const QString& f) { return f.isEmpty(); }))
        rows.pop_back();
    for (QStringList& row : rows) row = row.mid(0, usedColumns);
    // The mark is placed before the UTF-8 text, which decoded() strips again when the file is read
    // back.
    const QString reason = desktop::SaveWholeFile(path, "\xEF\xBB\xBF" + formatCsv(rows).toUtf8());
    if (!reason.isEmpty()) throw CsvError(QStringLiteral("%1: %2").arg(path, reason));
}

}  // namespace excel
