/*
 * Converts between CP949 bytes and QString through iconv, and reads and writes line files in that
 * encoding. Converter owns one iconv descriptor, and its Run fills a 4096-byte buffer on each
 * pass. DecodeCp949 and EncodeCp949 differ only in the callback that writes a replacement for bad
 * input and says how many bytes to skip. ReadCp949Lines decodes the whole file before it splits
 * the text. WriteCp949Lines encodes each line, adds CR LF and saves everything in one
 * desktop::SaveWholeFile call, reporting every failure as FileError.
 */
#include "host/Cp949File.h"

#include "platform/desktop/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <iconv.h>

namespace host {

namespace {

// One iconv conversion, closed when done.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open returns (iconv_t)-1 for a pair it does not support. Throwing here means the
        // destructor never runs on that invalid descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw FileError(FileError::Kind::Codec, QString(),
                            QStringLiteral("no conversion from %1 to %2").arg(QLatin1String(from), QLatin1String(to)));
    }
    ~Converter() { iconv_close(cd_); }
    // Copying is deleted so that the descriptor is closed only once.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; `onBadInput` is called at a sequence that cannot be converted with
    // the remaining input, appends its replacement to the output and returns how many input
    // bytes to skip.
    template <typename OnBadInput>
    QByteArray Run(const QByteArray& input, OnBadInput onBadInput) {
        QByteArray output;
        output.reserve(input.size() * 2 + 16);
        // iconv takes a non-const char** for its input but only reads through it.
        char* in = const_cast<char*>(input.constData());
        std::size_t inLeft = static_cast<std::size_t>(input.size());
        char buffer[4096];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
            // errno is saved at once, before the append below can change it.
            const int error = errno;
            // Whatever this pass converted is kept, even when the pass stopped at an error.
            output.append(buffer, static_cast<qsizetype>(out - buffer));
            if (result != static_cast<std::size_t>(-1)) continue;
            // E2BIG only means the buffer is full, so the loop goes on with a fresh buffer.
            if (error == E2BIG) continue;
            // EILSEQ (not convertible) or EINVAL (cut off at the end).
            std::size_t skip = onBadInput(QByteArrayView(in, static_cast<qsizetype>(inLeft)), output);
            // Clamping to the range 1..inLeft means every bad sequence moves the input forward and
            // never past its end.
            if (skip < 1) skip = 1;
            if (skip > inLeft) skip = inLeft;
            in += skip;
            inLeft -= skip;
            // Resets the conversion's shift state before going on after the skipped bytes.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return output;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with `lead`.
std::size_t Utf8Length(unsigned char lead) {
    // For example a lead byte of 0xE4 gives 3; a continuation byte or an invalid lead gives 1.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

// The message is "path: reason", or the reason alone when no path is given.
FileError::FileError(Kind kind, const QString& path, const QString& reason)
    : std::runtime_error((path.isEmpty() ? reason : path + QStringLiteral(": ") + reason).toStdString()), kind_(kind),
      path_(path) {}

QString DecodeCp949(const QByteArray& bytes) {
    Converter converter("UTF-8", "CP949");
    const QByteArray utf8 = converter.Run(bytes, [](QByteArrayView, QByteArray& output) {
        output.append("\xEF\xBF\xBD");  // U+FFFD
        return std::size_t{1};
    });
    return QString::fromUtf8(utf8);
}

QByteArray EncodeCp949(const QString& text, qsizetype* unmappable) {
    Converter converter("CP949", "UTF-8");
    qsizetype count = 0;
    const QByteArray bytes = converter.Run(text.toUtf8(), [&count](QByteArrayView rest, QByteArray& output) {
        output.append('?');
        ++count;
        // The whole UTF-8 sequence is skipped, so a three-byte character gives one "?" and a count
        // of one, not three.
        return Utf8Length(static_cast<unsigned char>(rest.front()));
    });
    if (unmappable) *unmappable = count;
    return bytes;
}

QStringList ReadCp949Lines(const QString& path) {
    QFile file(path);
    // Existence is checked before the open, so a missing file is reported as NotFound rather than
    // Read.
    if (!file.exists()) throw FileError(FileError::Kind::NotFound, path, QStringLiteral("no such file"));
    if (!file.open(QIODevice::ReadOnly)) throw FileError(FileError::Kind::Read, path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll can fail after a successful open, so the device error is checked again here.
    if (file.error() != QFileDevice::NoError) throw FileError(FileError::Kind::Read, path, file.errorString());

    // CR and LF never occur inside a CP949 character, so the decoded text splits safely.
    const QString text = DecodeCp949(bytes);
    QStringList lines = text.split(u'\n');
    // For example "a\r\nb\r\n" splits into "a\r", "b\r" and "", and the empty last part is
    // dropped. An empty file ends as an empty list.
    if (lines.last().isEmpty()) lines.removeLast();  // the line end closing the last line
    for (QString& line : lines) {
        // Only one CR at the very end of a line is removed.
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

qsizetype WriteCp949Lines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    qsizetype unmappable = 0;
    for (const QString& line : lines) {
        qsizetype count = 0;
        bytes += EncodeCp949(line, &count);
        bytes += "\r\n";
        unmappable += count;
    }
    // SaveWholeFile returns an empty text on success and otherwise the reason for the failure.
    const QString reason = desktop::SaveWholeFile(path, bytes);
    if (!reason.isEmpty()) throw FileError(FileError::Kind::Write, path, reason);
    return unmappable;
}

}  // namespace host
