#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace excel {

// A CSV file that could not be read or written; the message names the file and the reason.
class CsvError : public std::runtime_error {
public:
    explicit CsvError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class Worksheet;

// Comma-separated values: fields in double quotes may hold commas, quotes (doubled) and
// line breaks; lines end with CR LF or LF.
std::vector<QStringList> parseCsv(const QString& text);
QString formatCsv(const std::vector<QStringList>& rows);

// What a typed or read field becomes in a cell: a plain number is a number, anything else
// stays the text it is, and an empty field leaves the cell empty.
QVariant cellValueOf(const QString& field);

// Reads a CSV file into the sheet from A1 (UTF-8, with or without a byte-order mark; a file
// that is not UTF-8 is read in the Korean code page CP949). Throws CsvError naming the
// file when it cannot be read; the sheet is then untouched.
void readCsv(const QString& path, Worksheet& into);
// The same in two steps: the file's rows, and the rows into a sheet from A1.
std::vector<QStringList> readCsvRows(const QString& path);
void fillSheet(const std::vector<QStringList>& rows, Worksheet& into);
// Writes the sheet's used area as shown (numbers by their formats) in UTF-8 with a
// byte-order mark, through a temporary file in the same folder that then replaces `path`.
// Throws CsvError when it cannot be written; `path` is then untouched.
void writeCsv(const QString& path, const Worksheet& from);

}  // namespace excel
