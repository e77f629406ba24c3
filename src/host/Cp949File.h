#pragma once

// Text files in the Korean code page CP949 (settings and schedule files). Inside the
// program text is QString; the conversion happens here, at the file boundary, through
// the C library's iconv.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace host {

// A file could not be read or written. Failures are reported by this exception only.
class FileError : public std::runtime_error {
public:
    enum class Kind {
        NotFound,  // the file to read does not exist
        Read,      // it exists but cannot be opened or read
        Write,     // the new content could not be written; the old file is untouched
        Codec,     // the C library has no CP949 conversion
    };
    FileError(Kind kind, const QString& path, const QString& reason);
    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }

private:
    Kind kind_;
    QString path_;
};

// CP949 bytes to text. A byte sequence that is not CP949 becomes U+FFFD, one per byte, and
// decoding goes on: a damaged settings file keeps its readable lines.
QString DecodeCp949(const QByteArray& bytes);

// Text to CP949 bytes. A character that CP949 cannot hold is written as "?";
// `unmappable`, when given, receives how many were.
QByteArray EncodeCp949(const QString& text, qsizetype* unmappable = nullptr);

// The lines of a CP949 file. A line ends at CR LF or at LF alone (a CR elsewhere stays in
// the line); the last line needs no line end, and a line end at the very end of the file
// does not start another line. Throws FileError (NotFound, Read, Codec).
QStringList ReadCp949Lines(const QString& path);

// Writes `lines` in CP949, each followed by CR LF. The text goes to a temporary file in the
// same folder that then replaces `path` in one rename, so `path` holds either its old
// content or the whole new one, never a part. Returns the number of characters written as
// "?" because CP949 cannot hold them. Throws FileError (Write, Codec); the old file, if
// any, is then unchanged and no temporary file is left behind.
qsizetype WriteCp949Lines(const QString& path, const QStringList& lines);

}  // namespace host
