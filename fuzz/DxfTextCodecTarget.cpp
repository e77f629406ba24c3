#include "FuzzTargets.h"

#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <QString>

#include <array>
#include <cstdio>
#include <string>

namespace fuzz {

namespace {

using cad::dxf::DxfTextDecoder;
using cad::dxf::DxfTextEncoder;

// Files of every kind the reader meets: before 2007 with a code page named, unknown or
// missing, and from 2007 on in UTF-8.
struct FileKind {
    const char* version;
    const char* codePage;
};
constexpr std::array<FileKind, 6> Kinds{{
    {"AC1015", "ANSI_949"},
    {"AC1015", "ANSI_1252"},
    {"AC1009", "DOS437"},
    {"AC1015", "NO_SUCH_PAGE"},
    {"AC1015", ""},
    {"AC1021", "ANSI_949"},
}};

std::string Hex(const QString& text) {
    std::string out;
    for (QChar c : text) {
        char unit[8];
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c.unicode()));
        out += unit;
    }
    return out;
}

void RequireSame(const QString& back, const QString& text, const std::string& how) {
    Require(back == text, how + " does not give the text back: [" + Hex(text) + "] became [" + Hex(back) + "]");
}

}  // namespace

void DxfTextCodec(std::string_view data) {
    // The first byte sizes the pieces of long texts; all bytes are the text.
    const std::size_t pieceBytes = 14 + (data.empty() ? 0 : static_cast<unsigned char>(data.front()) % 240);

    static const DxfTextDecoder ascii(QStringLiteral("AC1015"), QStringLiteral("ANSI_949"));
    for (const FileKind& kind : Kinds) {
        const QString codePage = QString::fromLatin1(kind.codePage);
        const DxfTextDecoder decoder(QString::fromLatin1(kind.version), codePage);
        const QString text = decoder.decode(data);

        // Plain ASCII with escapes reads back under every kind of file.
        const std::string escaped = cad::dxf::encodeDxfText(text);
        for (char c : escaped) Require(static_cast<unsigned char>(c) < 0x80, "encodeDxfText wrote a byte above 127");
        RequireSame(decoder.decode(escaped), text, "encodeDxfText read under " + std::string(kind.codePage));
        RequireSame(ascii.decode(escaped), text, "encodeDxfText read as CP949");

        // The bytes of the file's own code page read back under that code page.
        if (decoder.isUtf8()) continue;
        const DxfTextEncoder encoder(codePage);
        const std::string bytes = encoder.encode(text);
        for (char c : bytes) Require(c != '\n' && c != '\r', "an encoded text holds a line end");
        RequireSame(decoder.decode(bytes), text, "encoding in " + std::string(kind.codePage));

        std::string joined;
        for (const std::string& piece : encoder.encodePieces(text, pieceBytes)) {
            Require(piece.size() <= pieceBytes, "a piece of " + std::to_string(piece.size()) + " bytes, " +
                                                    std::to_string(pieceBytes) + " allowed");
            joined += piece;
        }
        Require(joined == bytes, "the pieces do not join to the whole encoding");
    }
}

}  // namespace fuzz
