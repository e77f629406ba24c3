#pragma once

// Strings between DXF bytes and QString.
//
// Reading: files from AC1021 (AutoCAD 2007) on hold UTF-8; older ones hold the code page
// their $DWGCODEPAGE names (ANSI_949 = CP949, ANSI_1252, DOS437 ...), converted with the C
// library's iconv. A file without a code page, or with one the library lacks, is taken as
// CP949, the code page of the drawings this program works on. On top of that, in every
// version: \U+XXXX is the UTF-16 unit XXXX, \M+nXXXX the double-byte character XXXX of
// code page n (1 CP932, 2 CP950, 3 CP949, 4 Johab, 5 CP936), and ^J, ^I, ^M and "^ " are
// line feed, tab, carriage return and a caret (other carets stay: MTEXT stacks use them).
// A byte the code page does not read becomes the lone surrogate U+DC80 to U+DCFF.
//
// Writing: ASCII as it is, other characters in the bytes of the file's code page (CP949 for
// ANSI_949, as CAD programs write it) where the code page holds them, and \U+XXXX (one per
// UTF-16 unit) where it does not; a lone U+DC80 to U+DCFF as the byte it stands for where that
// byte reads back as itself (else as \U+DCxx: it would pair with the next byte, or the code page
// reads it as a character). Line feed, tab and carriage return become caret pairs, other
// control characters \U+XXXX, a caret "^ ", and a backslash that would start an escape
// \U+005C. Any DXF reader of any version decodes that back to the same text.

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cad::dxf {

class DxfTextDecoder {
public:
    // For a file with these $ACADVER and $DWGCODEPAGE values ("" when the header lacks them).
    DxfTextDecoder(const QString& acadVersion, const QString& codePage);
    ~DxfTextDecoder();
    DxfTextDecoder(const DxfTextDecoder&) = delete;
    DxfTextDecoder& operator=(const DxfTextDecoder&) = delete;

    // `wellFormed`, when given: in a release of UTF-8, whether the bytes were (else they were
    // read in the code page); in any other, true.
    QString decode(std::string_view bytes, bool* wellFormed = nullptr) const;

    // Whether the bytes `before` then `after` decode as one text to what each decodes to alone,
    // by what can be seen where they meet (false: decode the whole to know). `before` must end,
    // and `after` begin, with a whole character. A part known to be well-formed (decode) is not
    // read again.
    bool readsAsParts(std::string_view before, std::string_view after, bool beforeWellFormed = false,
                      bool afterWellFormed = false) const;

    bool isUtf8() const { return utf8_; }
    // The iconv name of the code page in use ("CP949").
    const std::string& codePageName() const { return codePage_; }

private:
    class Converter;
    QString decodeCodePage(std::string_view bytes) const;
    QString decodeEscapes(const QString& text) const;
    QChar decodeMultiByte(int page, unsigned value) const;

    bool utf8_ = false;
    std::string codePage_;
    std::unique_ptr<Converter> converter_;
    mutable std::unique_ptr<Converter> multiByte_[6];  // \M+n pages, opened on first use
};

// True when `acadVersion` ("AC1021", "AC1032" ...) stores its strings in UTF-8.
bool storesUtf8(const QString& acadVersion);

// The code page of a file from before 2007 that names none: ANSI_1252, the format's default,
// unless its bytes above 127 read as CP949 without fault and hold Hangul ("ANSI_949").
QString assumedCodePage(std::string_view data);

// The iconv name for a $DWGCODEPAGE value ("ANSI_949" -> "CP949", "UTF-8" for the files of
// releases since 2007); "" for one not known.
std::string iconvNameOfCodePage(const QString& codePage);

// Text as the bytes of a DXF file in a code page (see above).
class DxfTextEncoder {
public:
    // For a $DWGCODEPAGE value; one the library does not know writes plain ASCII.
    explicit DxfTextEncoder(const QString& codePage);
    ~DxfTextEncoder();
    DxfTextEncoder(const DxfTextEncoder&) = delete;
    DxfTextEncoder& operator=(const DxfTextEncoder&) = delete;

    std::string encode(const QString& text) const;
    // How many bytes the file's code page could not read were escaped rather than written
    // back, since the encoder was made (see append).
    std::size_t escapedStrayBytes() const { return escapedStrayBytes_; }
    // The same cut into pieces of at most `maxBytes` bytes, never inside a character or an
    // escape.
    std::vector<std::string> encodePieces(const QString& text, std::size_t maxBytes) const;

private:
    class Converter;
    // Whether each byte of a run of bytes the code page could not read is written as it was
    // (else escaped). That depends on the byte written after it, so a run is worked out once,
    // from its end back, and not again for each of its bytes.
    struct StrayRun {
        qsizetype from = 0;  // the run's first and one past its last unit in the text
        qsizetype to = 0;
        std::vector<bool> raw;
    };
    // Appends one character (at text[i]); returns the index of its last unit.
    qsizetype append(const QString& text, qsizetype i, std::string& out, StrayRun& run) const;
    // Whether text[i] stands for a byte the code page could not read.
    bool isStrayByte(const QString& text, qsizetype i) const;
    // The first byte written for the character at text[i]; -1 past the end.
    int firstByteAt(const QString& text, qsizetype i, StrayRun& run) const;
    // Works out the run of such bytes that holds text[i], to its end.
    void decideRun(const QString& text, qsizetype i, StrayRun& run) const;

    // Whether `byte`, followed by the byte `following` (-1: none), reads back as the byte of its
    // own it stands for.
    bool readsBackAlone(unsigned char byte, int following) const;

    std::unique_ptr<Converter> converter_;
    QString codePage_;
    mutable std::unique_ptr<DxfTextDecoder> pairReader_;  // made when first needed
    mutable std::size_t escapedStrayBytes_ = 0;
};

// `text` as a DXF string of plain ASCII with \U+XXXX escapes.
std::string encodeDxfText(const QString& text);

}  // namespace cad::dxf
