/*
 * Tests the DXF reader and its text codecs by building DXF text by hand, reading it through
 * readDxfData (or, in the last test, reading a file dxflib writes through readDxf), and checking
 * the drawing that comes out. textFile makes a minimal drawing whose header may name a release and
 * a code page, so the parameterized suite can check how those two choices decide how a TEXT's
 * bytes are decoded. DxfTextEncoder and DxfTextDecoder are tested as a pair: what the encoder
 * writes for a code page, a decoder for the same code page must read back as the same QString. The
 * other tests cover repeated groups, code-page names, R12 structure, hatch edges and dxflib's
 * output.
 */
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <dxflib/dl_dxf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace cad;
using namespace cad::dxf;

namespace {

// Turns the degree values written in the files into the radians the reader reports; for example,
// 90 degrees is expected as pi / 2.
constexpr double pi = std::numbers::pi;

// A file with a header and one TEXT whose content is `raw`, as bytes.
std::string textFile(const std::string& acadVersion, const std::string& codePage, const std::string& raw) {
    // Each group is a code line followed by a value line, with the code right-aligned to three
    // columns as DXF writes it.
    std::string header = "  0\nSECTION\n  2\nHEADER\n";
    // An empty release or code page leaves that variable out. With both empty the HEADER section
    // is still written, but it holds nothing.
    if (!acadVersion.empty()) header += "  9\n$ACADVER\n  1\n" + acadVersion + "\n";
    if (!codePage.empty()) header += "  9\n$DWGCODEPAGE\n  3\n" + codePage + "\n";
    header += "  0\nENDSEC\n";
    // The TEXT is on layer 0, placed at (1,2,0) with height 2.5, and raw is its group 1. raw goes
    // in unescaped, so a newline in it would split the group.
    return header + "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n0\n 10\n1\n 20\n2\n 30\n0\n 40\n2.5\n  1\n" + raw +
           "\n  0\nENDSEC\n  0\nEOF\n";
}

// name becomes the test's suffix through the name generator below, so it must be unique and made
// only of letters, digits and underscores.
struct DecodingCase {
    const char* name;
    std::string acadVersion;
    std::string codePage;
    std::string raw;
    QString expected;
};

class DxfDecodingTest : public ::testing::TestWithParam<DecodingCase> {};

// Runs once for each DecodingCase in the instantiation below.
TEST_P(DxfDecodingTest, TextComesOutAsWritten) {
    const DecodingCase& c = GetParam();
    const DxfDrawing drawing = readDxfData(textFile(c.acadVersion, c.codePage, c.raw), QStringLiteral("case.dxf"));
    ASSERT_EQ(drawing.entities.size(), 1u);
    // std::get throws if the entity came out as some other geometry, which fails the test instead
    // of comparing.
    EXPECT_EQ(std::get<DxfText>(drawing.entities[0].geometry).text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfDecodingTest,
    ::testing::Values(
        DecodingCase{"Utf8From2007", "AC1021", "ANSI_949", "\xED\x95\x9C\xEA\xB8\x80 \xE9\x89\x84",
                     QStringLiteral("한글 鉄")},
        DecodingCase{"Utf8From2018", "AC1032", "ANSI_1252", "\xED\x95\x9C", QStringLiteral("한")},
        DecodingCase{"Cp949FromAnsi949", "AC1015", "ANSI_949", "\xC7\xD1\xB1\xDB \xC3\xB6\xB1\xD9",
                     QStringLiteral("한글 철근")},
        DecodingCase{"Cp949WithoutCodePage", "AC1009", "", "\xC7\xD1\xB1\xDB", QStringLiteral("한글")},
        DecodingCase{"Cp949WithoutHeader", "", "", "\xC7\xD1", QStringLiteral("한")},
        DecodingCase{"Cp1252FromAnsi1252", "AC1015", "ANSI_1252", "caf\xE9 \x80", QStringLiteral("café €")},
        DecodingCase{"Cp949InA2007FileThatIsNotUtf8", "AC1021", "ANSI_949", "\xC7\xD1\xB1\xDB", QStringLiteral("한글")},
        DecodingCase{"UnicodeEscapes", "AC1015", "ANSI_1252", "\\U+D55C\\U+AE00 \\u+00e9", QStringLiteral("한글 é")},
        DecodingCase{"EscapesInUtf8File", "AC1024", "ANSI_949", "\\U+D55C\xEA\xB8\x80", QStringLiteral("한글")},
        DecodingCase{"MultiByteEscape", "AC1015", "ANSI_1252", "\\M+3C7D1\\M+3B1DB", QStringLiteral("한글")},
        DecodingCase{"CaretControls", "AC1015", "ANSI_949", "a^Jb^Ic^ d^2", QStringLiteral("a\nb\tc^d^2")},
        DecodingCase{"EscapedBackslashStartsNothing", "AC1015", "ANSI_949", "\\\\U+0041 \\U+005CU+0041",
                     QStringLiteral("\\\\U+0041 \\U+0041")},
        DecodingCase{"IncompleteEscapeKept", "AC1015", "ANSI_949", "\\U+12 \\M+9ABCD",
                     QStringLiteral("\\U+12 \\M+9ABCD")},
        DecodingCase{"SpacesKept", "AC1015", "ANSI_949", "  both  ", QStringLiteral("  both  ")},
        DecodingCase{"BadCp949BytesStandForThemselves", "AC1015", "ANSI_949",
                     "a\xFF"
                     "b",
                     QStringLiteral("a") + QChar(0xDCFF) + QStringLiteral("b")}),
    [](const ::testing::TestParamInfo<DecodingCase>& info) { return std::string(info.param.name); });

// Bytes a drawing's code page cannot read (UTF-8 in a CP949 file, say) are written back as the
// file had them, not as replacement characters; a character outside the code page still
// travels as an escape.
TEST(DxfCodePageTest, BytesTheCodePageCannotReadAreWrittenBackAsTheyWere) {
    // These are UTF-8 bytes in an AC1015 file that names ANSI_949, so they are decoded by the code
    // page. Any byte it cannot read is kept as a stray surrogate, which is what lets encode give
    // back raw byte for byte.
    const std::string raw = "UTF8 \xED\x95\x9C\xEA\xB8\x80";
    const DxfDrawing drawing = readDxfData(textFile("AC1015", "ANSI_949", raw), QStringLiteral("mixed.dxf"));
    const QString read = std::get<DxfText>(drawing.entities.at(0).geometry).text;
    const DxfTextEncoder encoder(QStringLiteral("ANSI_949"));
    EXPECT_EQ(encoder.encode(read), raw);
    // A character the code page lacks is written as one \U+ escape per UTF-16 unit, so a four-byte
    // UTF-8 character becomes two escapes.
    EXPECT_EQ(encoder.encode(QString::fromUtf8("\xF0\x9F\x98\x80")), "\\U+D83D\\U+DE00");
}

// A byte the code page cannot read goes back raw only where it reads back as itself: before a
// character it would pair with, or where the code page reads it as a character, it is escaped,
// and the encoder counts it.
TEST(DxfCodePageTest, AnUnreadableByteNeverJoinsTheCharacterAfterIt) {
    // The form the decoder gives byte 0xB0 when it cannot read it: 0xDC00 plus the byte.
    const QChar stray(0xDCB0);
    struct Case {
        const char* codePage;
        QString text;
        std::string written;
        std::size_t escaped;
    };
    // Before the Korean character's bytes, 0xB0 would be read as the start of a pair, so it is
    // escaped and counted. Before '1', or at the end, nothing follows that it pairs with, so it
    // goes raw. Under ANSI_1252, a raw 0x83 would read back as a character rather than a stray, so
    // it too is escaped.
    const Case cases[] = {
        {"ANSI_949", QStringLiteral("A") + stray + QString::fromUtf8("\xEC\xB0\xA8") + QStringLiteral("B"),
         "A\\U+DCB0\xC2\xF7" "B", 1},                                              // before a Korean character
        {"ANSI_949", QStringLiteral("A") + stray + QStringLiteral("1"), "A\xB0" "1", 0},  // before a digit
        {"ANSI_949", QStringLiteral("A") + stray, "A\xB0", 0},                            // at the end
        {"ANSI_1252", QStringLiteral("A") + QChar(0xDC83), "A\\U+DC83", 1},             // the page reads 0x83 as a letter
    };
    // Checks three things for each case: the exact bytes, the number of strays escaped, and that
    // decoding the bytes with the same code page gives the text back.
    for (const Case& c : cases) {
        // Each case gets its own encoder, so the count read after encode belongs to this case's
        // text alone.
        const DxfTextEncoder encoder(QLatin1String(c.codePage));
        const std::string written = encoder.encode(c.text);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(encoder.escapedStrayBytes(), c.escaped);
        const DxfTextDecoder decoder(QStringLiteral("AC1015"), QLatin1String(c.codePage));
        EXPECT_EQ(decoder.decode(written), c.text);
    }
}

// Whether such a byte goes back raw depends on the byte written after it, so a long run of them
// (a text another program filled with bytes of another code page) is worked out once, from its
// end back: 100,000 of them encode whole, in one piece or cut into pieces, and read back.
TEST(DxfCodePageTest, ALongRunOfUnreadableBytesIsEncodedWhole) {
    const qsizetype count = 100000;
    // 0x81 pairs with a byte after it that is a CP949 second byte, 0x81 included: from the run's
    // end back every other one is escaped; 0xFF pairs with nothing.
    const QString pairing = QStringLiteral("\\") + QString(count, QChar(0xDC81)) + QString::fromUtf8("\xEC\xB0\xA8");
    // CP949 pairs 0xFF with nothing, so every stray here is written raw and none is counted.
    const QString alone = QStringLiteral("A") + QString(count, QChar(0xDCFF));
    const DxfTextDecoder decoder(QStringLiteral("AC1015"), QStringLiteral("ANSI_949"));
    {
        const DxfTextEncoder encoder(QStringLiteral("ANSI_949"));
        // Working from the end: the last stray comes before the Korean character's lead byte, so
        // it is escaped. The one before it now comes before the escape's backslash, which it does
        // not pair with, so it goes raw. The one before that comes before a raw 0x81, so it is
        // escaped, and the pattern alternates from there.
        const std::string written = encoder.encode(pairing);
        EXPECT_EQ(decoder.decode(written), pairing);
        // The escaped strays are indices 99,999, 99,997, … 1, which makes count / 2 = 50,000.
        // Index 0 goes raw.
        EXPECT_EQ(encoder.escapedStrayBytes(), static_cast<std::size_t>(count / 2));
        // The text's own leading backslash is written as itself, followed by the raw first stray.
        EXPECT_EQ(written.substr(0, 2), "\\\x81");
        // The last 9 bytes are the 7-character escape of the final stray plus the two bytes of the
        // Korean character.
        EXPECT_EQ(written.substr(written.size() - 9), "\\U+DC81\xC2\xF7");
    }
    const DxfTextEncoder encoder(QStringLiteral("ANSI_949"));
    const std::string written = encoder.encode(alone);
    // The output is the 'A' followed by 100,000 raw 0xFF bytes.
    EXPECT_EQ(written, "A" + std::string(static_cast<std::size_t>(count), '\xFF'));
    EXPECT_EQ(encoder.escapedStrayBytes(), 0u);
    std::string joined;
    // Encodes the same text in pieces of at most 250 bytes. Joined, they must equal the one-piece
    // output, so a cut never changes how any byte is written.
    for (const std::string& piece : encoder.encodePieces(alone, 250)) {
        EXPECT_LE(piece.size(), 250u);
        joined += piece;
    }
    EXPECT_EQ(joined, written);
}

// A record that gives a value twice: the last group given is the value, as other readers take
// it (a save that changes the value changes that group). An MTEXT's contents are its groups 3
// followed by its last group 1; a vertex without its Y lies at Y 0.
TEST(DxfRepeatedGroupsTest, TheLastGroupGivenIsTheValue) {
    // Wraps one record in a bare ENTITIES section with no header and returns its single entity. If
    // nothing was read, it records a failure and returns an empty entity instead of reading past
    // an empty vector.
    auto entity = [](const std::string& record) {
        const DxfDrawing d = readDxfData("  0\nSECTION\n  2\nENTITIES\n  0\n" + record + "  0\nENDSEC\n  0\nEOF\n",
                                         QStringLiteral("twice.dxf"));
        EXPECT_EQ(d.entities.size(), 1u);
        return d.entities.empty() ? DxfEntity{} : d.entities.front();
    };
    // Group 1 appears twice, with the position and height groups in between; the later value,
    // LAST, wins.
    const DxfEntity text = entity("TEXT\n  8\n0\n  1\nFIRST\n 10\n1\n 20\n2\n 40\n2.5\n  1\nLAST\n");
    EXPECT_EQ(std::get<DxfText>(text.geometry).text, QStringLiteral("LAST"));

    // Start Y (group 20) is given as 2 and then 7, so the start is (1,7,0). Neither point has a Z
    // after the start's 30, and the end comes out at Z 0.
    const DxfEntity line = entity("LINE\n  8\n0\n 10\n1\n 20\n2\n 30\n0\n 11\n4\n 21\n5\n 20\n7\n");
    EXPECT_EQ(std::get<DxfLine>(line.geometry).start, (Point3{1, 7, 0}));
    EXPECT_EQ(std::get<DxfLine>(line.geometry).end, (Point3{4, 5, 0}));

    // The group 1 that comes before the 3s (LOST) is dropped. The contents are the 3s in file
    // order, followed by the last group 1.
    const DxfEntity mtext = entity("MTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n2.5\n  1\nLOST\n  3\nhead \n  3\nbody \n  1\ntail\n");
    EXPECT_EQ(std::get<DxfMText>(mtext.geometry).text, QStringLiteral("head body tail"));
    // A group 1 given before a group 3 is still the tail: the 3s always come first in the text.
    const DxfEntity tailFirst = entity("MTEXT\n  8\n0\n 10\n0\n 20\n0\n 40\n2.5\n  1\ntail\n  3\nhead \n");
    EXPECT_EQ(std::get<DxfMText>(tailFirst.geometry).text, QStringLiteral("head tail"));

    // Each 10 starts a new vertex, and a 20 sets the Y of the current one. Vertex 1 gets 4 and
    // then 6, keeping 6. Vertices 0 and 2 never get a 20, so they keep Y 0.
    const DxfEntity polyline =
        entity("LWPOLYLINE\n  8\n0\n 90\n3\n 70\n0\n 10\n1\n 10\n3\n 20\n4\n 20\n6\n 10\n8\n");
    const auto& vertices = std::get<DxfLwPolyline>(polyline.geometry).vertices;
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0].x, 1.0);
    EXPECT_EQ(vertices[0].y, 0.0);
    EXPECT_EQ(vertices[1].x, 3.0);
    EXPECT_EQ(vertices[1].y, 6.0);
    EXPECT_EQ(vertices[2].x, 8.0);
    EXPECT_EQ(vertices[2].y, 0.0);
}

// A release that stores UTF-8 reads well-formed UTF-8 as every reader does, and anything else
// (a file written in its code page all the same) in its code page.
TEST(DxfCodePageTest, Utf8IsReadOnlyWhenWellFormed) {
    // Both decoders use ANSI_949. The AC1015 one is the expected result whenever the bytes are not
    // well-formed UTF-8.
    const DxfTextDecoder utf8(QStringLiteral("AC1032"), QStringLiteral("ANSI_949"));
    const DxfTextDecoder codePage(QStringLiteral("AC1015"), QStringLiteral("ANSI_949"));
    const std::string cases[] = {
        "plain", "\xEC\xB2\xA0\xEA\xB7\xBC D13", "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80 four bytes",
        "\xEF\xBB\xBFmark", "\xEF\xBF\xBF",                   // well formed
        "\xB0\xA1 cp949", "\x80", "\xC0\x80", "\xE0\x80\x80",  // a code page's bytes, overlong forms
        "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\xF5\x80\x80\x80",  // surrogate, too high, cut, no such lead
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        // Qt's stateless UTF-8 decoder is the reference. When it reports an error, the whole
        // string must come out as the code page reads it; otherwise it must come out as Qt reads
        // it.
        QStringDecoder reader(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString read = reader.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        EXPECT_EQ(utf8.decode(bytes), reader.hasError() ? codePage.decode(bytes) : read);
    }
}

// Names match without regard to case. ANSI_n and DOSn map to CPn, ANSI_1361 maps to JOHAB,
// ISO8859-n maps to ISO-8859-n, and an unknown name gives an empty string.
TEST(DxfCodePageTest, NamesMapToTheLibraryCodePages) {
    EXPECT_EQ(iconvNameOfCodePage(QStringLiteral("ANSI_949")), "CP949");
    EXPECT_EQ(iconvNameOfCodePage(QStringLiteral("ansi_1252")), "CP1252");
    EXPECT_EQ(iconvNameOfCodePage(QStringLiteral("DOS437")), "CP437");
    EXPECT_EQ(iconvNameOfCodePage(QStringLiteral("ANSI_1361")), "JOHAB");
    EXPECT_EQ(iconvNameOfCodePage(QStringLiteral("ISO8859-2")), "ISO-8859-2");
    EXPECT_EQ(iconvNameOfCodePage(QStringLiteral("nonsense")), "");
}

// A drawing without a code page: the format's default, unless its bytes read as Korean.
TEST(DxfCodePageTest, AFileWithoutACodePageIsReadAsWhatItsBytesSay) {
    // There is no $DWGCODEPAGE, and AC1015 is not a UTF-8 release. Bytes that CP949 reads give
    // ANSI_949; otherwise the result is ANSI_1252, with codePageAssumed set in both cases. In the
    // third case, 0xFF fails CP949, so each byte becomes one CP1252 character.
    const struct {
        const char* name;
        std::string text;
        const char* codePage;
        QString read;
    } cases[] = {
        {"Hangul in CP949", "\xC7\xD1\xB1\xDB", "ANSI_949", QStringLiteral("한글")},
        {"Western accents", "caf\xE9 na\xEFve", "ANSI_1252", QStringLiteral("café naïve")},
        {"bytes CP949 cannot read", "\xC7\xD1\xFF", "ANSI_1252", QStringLiteral("\u00C7\u00D1\u00FF")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The TEXT carries only group 1, with no layer, position or height.
        const std::string file = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
                                 "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  1\n" +
                                 c.text + "\n  0\nENDSEC\n  0\nEOF\n";
        const DxfDrawing d = readDxfData(file, QStringLiteral("nocp.dxf"));
        EXPECT_TRUE(d.header.codePageAssumed);
        EXPECT_EQ(d.header.codePage, QString::fromLatin1(c.codePage));
        EXPECT_EQ(std::get<DxfText>(d.entities.at(0).geometry).text, c.read);
    }
}

// An R12 drawing as older programs write it: no subclass markers, attributes after their
// reference, vertices after their polyline, degrees everywhere.
TEST(DxfHandWrittenTest, R12DrawingReadsWithItsStructure) {
    // This is an AC1009 file with ANSI_949. Layer and prompt names are CP949 bytes, angles are in
    // degrees, and attributes and vertices follow their INSERT and POLYLINE until a SEQEND.
    const std::string file =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_949\n"
        "  9\n$DIMSCALE\n 40\n50.0\n  9\n$TEXTSTYLE\n  7\nHANGUL\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n"
        "  0\nLAYER\n  2\n\xBA\xAE\n 70\n5\n 62\n-3\n  6\nCONTINUOUS\n  0\nENDTAB\n"
        "  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nHANGUL\n 70\n0\n 40\n0.0\n 41\n0.9\n 50\n10.0\n"
        "  3\nromans.shx\n  4\nwhgtxt.shx\n  0\nENDTAB\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nTAG\n 70\n2\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
        "  0\nATTDEF\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.5\n  1\nX\n  3\n\xC0\xD4\xB7\xC2\n  2\nNO\n 70\n0\n"
        "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n"
        "  0\nTEXT\n  5\n2f\n  8\n\xBA\xAE\n 62\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n3.0\n  1\n\xC7\xD1\n 50\n90.0\n"
        "  7\nHANGUL\n 72\n1\n 11\n5.0\n 21\n6.0\n 31\n0.0\n 73\n2\n"
        "  0\nINSERT\n  8\n0\n 66\n1\n  2\nTAG\n 10\n10.0\n 20\n20.0\n 30\n0.0\n 41\n2.0\n 42\n3.0\n 50\n180.0\n"
        "  0\nATTRIB\n  8\n0\n 10\n10.0\n 20\n20.0\n 30\n0.0\n 40\n2.5\n  1\nA1\n  2\nNO\n 70\n0\n 72\n2\n 74\n3\n"
        " 11\n12.0\n 21\n22.0\n 31\n0.0\n  0\nSEQEND\n  8\n0\n"
        "  0\nPOLYLINE\n  8\n0\n 66\n1\n 10\n0.0\n 20\n0.0\n 30\n4.0\n 70\n1\n 40\n0.5\n 41\n0.5\n"
        "  0\nVERTEX\n  8\n0\n 10\n1.0\n 20\n2.0\n 30\n4.0\n 42\n1.0\n  0\nVERTEX\n  8\n0\n 10\n3.0\n 20\n4.0\n "
        "30\n4.0\n"
        " 40\n0.0\n 41\n1.0\n  0\nSEQEND\n  8\n0\n"
        "  0\nARC\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n5.0\n 50\n90.0\n 51\n180.0\n"
        "  0\nSOLID\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n 12\n0\n 22\n1\n 32\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const DxfDrawing d = readDxfData(file, QStringLiteral("r12.dxf"));

    EXPECT_EQ(d.header.acadVersion, QStringLiteral("AC1009"));
    EXPECT_EQ(d.header.dimScale, 50.0);
    EXPECT_EQ(d.header.textStyle, QStringLiteral("HANGUL"));
    ASSERT_GE(d.layers.size(), 2u);
    // The CP949 bytes of the layer name are read through the header's code page.
    EXPECT_EQ(d.layers[0].name, QStringLiteral("벽"));
    // Flags 70 = 5 set frozen (1) and locked (4). Colour -3 comes out as 3 with the layer off,
    // because the sign is what marks it off.
    EXPECT_FALSE(d.layers[0].on);
    EXPECT_EQ(d.layers[0].color, 3);
    EXPECT_TRUE(d.layers[0].frozen);
    EXPECT_TRUE(d.layers[0].locked);
    // Layer 0 is not in the LAYER table; it is appended after the table's layers because the
    // entities use it.
    EXPECT_EQ(d.layers[1].name, QStringLiteral("0"));  // named by the entities, added
    ASSERT_GE(d.textStyles.size(), 1u);
    EXPECT_EQ(d.textStyles[0].bigFontFile, QStringLiteral("whgtxt.shx"));
    // An oblique angle of 10 degrees is 10 · pi / 180 = pi / 18.
    EXPECT_NEAR(d.textStyles[0].obliqueAngle, pi / 18, 1e-12);

    ASSERT_EQ(d.blocks.size(), 1u);
    EXPECT_EQ(d.blocks[0].basePoint, Point3(1, 2, 0));
    ASSERT_EQ(d.blocks[0].attributeDefinitions.size(), 1u);
    EXPECT_EQ(d.blocks[0].attributeDefinitions[0].prompt, QStringLiteral("입력"));
    EXPECT_EQ(d.blocks[0].attributeDefinitions[0].defaultValue, QStringLiteral("X"));
    // The ATTDEF goes into attributeDefinitions, which leaves the LINE as the block's only entity.
    EXPECT_EQ(d.blocks[0].entities.size(), 1u);

    // The ATTRIB, VERTEX and SEQEND records are folded into their owners, which leaves five
    // top-level entities.
    ASSERT_EQ(d.entities.size(), 5u);
    const auto& text = std::get<DxfText>(d.entities[0].geometry);
    // The handle is written as lowercase "2f" and comes back uppercase.
    EXPECT_EQ(d.entities[0].common.handle, QStringLiteral("2F"));
    EXPECT_EQ(d.entities[0].common.layer, QStringLiteral("벽"));
    EXPECT_EQ(d.entities[0].common.color, 1);
    EXPECT_EQ(text.text, QStringLiteral("한"));
    EXPECT_NEAR(text.rotation, pi / 2, 1e-12);
    EXPECT_EQ(text.horizontal, 1);
    EXPECT_EQ(text.vertical, 2);
    EXPECT_EQ(text.alignment, Point3(5, 6, 0));

    const auto& insert = std::get<DxfInsert>(d.entities[1].geometry);
    EXPECT_EQ(insert.blockName, QStringLiteral("TAG"));
    EXPECT_NEAR(insert.rotation, pi, 1e-12);
    EXPECT_EQ(insert.yScale, 3.0);
    ASSERT_EQ(insert.attributes.size(), 1u);
    EXPECT_EQ(insert.attributes[0].tag, QStringLiteral("NO"));
    EXPECT_EQ(insert.attributes[0].text, QStringLiteral("A1"));
    EXPECT_EQ(insert.attributes[0].horizontal, 2);
    EXPECT_EQ(insert.attributes[0].vertical, 3);

    const auto& polyline = std::get<DxfPolyline>(d.entities[2].geometry);
    // Flag 70 = 1 marks the polyline closed, and the Z of its position, 4, becomes the elevation.
    EXPECT_TRUE(polyline.closed());
    EXPECT_EQ(polyline.elevation, 4.0);
    ASSERT_EQ(polyline.vertices.size(), 2u);
    EXPECT_EQ(polyline.vertices[0].bulge, 1.0);
    // The second vertex's own 40 of 0 overrides the polyline's default width of 0.5.
    EXPECT_EQ(polyline.vertices[0].startWidth, 0.5);  // the polyline's default width
    EXPECT_EQ(polyline.vertices[1].startWidth, 0.0);
    EXPECT_EQ(polyline.vertices[1].endWidth, 1.0);

    const auto& arc = std::get<DxfArc>(d.entities[3].geometry);
    EXPECT_NEAR(arc.startAngle, pi / 2, 1e-12);
    EXPECT_NEAR(arc.endAngle, pi, 1e-12);

    const auto& solid = std::get<DxfSolid>(d.entities[4].geometry);
    // The SOLID gives only three corners, with no 13/23/33, so the fourth corner repeats the
    // third.
    EXPECT_EQ(solid.corners[3], solid.corners[2]);  // a triangle
}

// Hatch boundaries given as edges come out as closed polylines, arcs as bulges.
TEST(DxfHandWrittenTest, HatchEdgesBecomePolylineBoundaries) {
    // One edge-defined loop with three edges: a line from (0,0) to (10,0), a counter-clockwise arc
    // (73 = 1) around (10,5) with radius 5 from 270 to 90 degrees, and a line from (10,10) to
    // (0,0). It uses a 45 degree pattern at scale 2, with one pattern line offset (-2,2).
    const std::string file =
        "  0\nSECTION\n  2\nENTITIES\n  0\nHATCH\n  5\n80\n100\nAcDbEntity\n  8\n0\n100\nAcDbHatch\n"
        " 10\n0.0\n 20\n0.0\n 30\n2.5\n210\n0.0\n220\n0.0\n230\n1.0\n  2\nANSI31\n 70\n0\n 71\n1\n 91\n1\n"
        " 92\n1\n 93\n3\n"
        " 72\n1\n 10\n0.0\n 20\n0.0\n 11\n10.0\n 21\n0.0\n"
        " 72\n2\n 10\n10.0\n 20\n5.0\n 40\n5.0\n 50\n270.0\n 51\n90.0\n 73\n1\n"
        " 72\n1\n 10\n10.0\n 20\n10.0\n 11\n0.0\n 21\n0.0\n"
        " 97\n1\n330\n7F\n 75\n0\n 76\n1\n 52\n45.0\n 41\n2.0\n 77\n0\n 78\n1\n"
        " 53\n45.0\n 43\n0.0\n 44\n0.0\n 45\n-2.0\n 46\n2.0\n 79\n0\n 98\n1\n 10\n1.0\n 20\n1.0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    const DxfDrawing d = readDxfData(file, QStringLiteral("hatch.dxf"));
    ASSERT_EQ(d.entities.size(), 1u);
    const auto& hatch = std::get<DxfHatch>(d.entities[0].geometry);
    EXPECT_EQ(hatch.patternName, QStringLiteral("ANSI31"));
    EXPECT_FALSE(hatch.solidFill);
    EXPECT_TRUE(hatch.associative);
    EXPECT_EQ(hatch.elevation, 2.5);
    EXPECT_NEAR(hatch.patternAngle, pi / 4, 1e-12);
    EXPECT_EQ(hatch.patternScale, 2.0);
    ASSERT_EQ(hatch.patternLines.size(), 1u);
    EXPECT_EQ(hatch.patternLines[0].offset, Point3(-2, 2, 0));
    ASSERT_EQ(hatch.loops.size(), 1u);
    const auto& vertices = hatch.loops[0].vertices;
    // Each edge gives its start point as a vertex. The arc's start, at 270 degrees around (10,5),
    // is (10,0), which is computed through cos and sin and so is compared with a tolerance.
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0].x, 0.0);
    EXPECT_NEAR(vertices[1].x, 10.0, 1e-9);
    EXPECT_NEAR(vertices[1].y, 0.0, 1e-9);
    // The arc sweeps 180 degrees, and its bulge is tan(180 / 4) = tan 45° = 1.
    EXPECT_NEAR(vertices[1].bulge, 1.0, 1e-12);  // half a turn, counter-clockwise
    EXPECT_EQ(vertices[2].y, 10.0);
}

// Files written through dxflib's own entity writers, a writer independent of ours.
TEST(DxfHandWrittenTest, ReadsWhatDxflibWrites) {
    // The directory and the file in it are removed when dir goes out of scope at the end of the
    // test.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lib.dxf"));
    {
        DL_Dxf dxf;
        DL_WriterA* out = dxf.out(QFile::encodeName(path).constData(), DL_Codes::AC1015);
        ASSERT_NE(out, nullptr);
        dxf.writeHeader(*out);
        out->sectionEnd();
        out->sectionEntities();
        // Uses layer 0, colour 256 (BYLAYER in DXF) and linetype BYLAYER.
        const DL_Attributes attributes("0", 256, -1, "BYLAYER", 1.0);
        dxf.writeLine(*out, DL_LineData(1, 2, 0, 3, 4, 0), attributes);
        // The arc's angles are given in degrees and are read back in radians, so 60 degrees comes
        // back as pi / 3.
        dxf.writeArc(*out, DL_ArcData(0, 0, 0, 5, 30, 60), attributes);
        dxf.writeText(*out, DL_TextData(1, 1, 0, 2, 2, 0, 2.5, 1, 0, 1, 2, "abc", "Standard", pi / 4), attributes);
        // Attachment point 7 and the \P paragraph code are expected back exactly as written.
        dxf.writeMText(*out, DL_MTextData(0, 0, 0, 1, 0, 0, 2.5, 40, 7, 1, 1, 1.0, "m\\Ptext", "Standard", 0.0),
                       attributes);
        dxf.writeEllipse(*out, DL_EllipseData(1, 1, 0, 4, 0, 0, 0.5, 0, 2 * pi), attributes);
        out->sectionEnd();
        out->dxfEOF();
        out->close();
        delete out;
    }
    // Reads from the path on disk, unlike readDxfData, which reads from a string.
    const DxfDrawing d = readDxf(path);
    ASSERT_EQ(d.entities.size(), 5u);
    EXPECT_EQ(std::get<DxfLine>(d.entities[0].geometry).end, Point3(3, 4, 0));
    EXPECT_NEAR(std::get<DxfArc>(d.entities[1].geometry).endAngle, pi / 3, 1e-12);
    const auto& text = std::get<DxfText>(d.entities[2].geometry);
    EXPECT_EQ(text.text, QStringLiteral("abc"));
    EXPECT_NEAR(text.rotation, pi / 4, 1e-12);
    EXPECT_EQ(text.alignment, Point3(2, 2, 0));
    const auto& mtext = std::get<DxfMText>(d.entities[3].geometry);
    EXPECT_EQ(mtext.text, QStringLiteral("m\\Ptext"));
    EXPECT_EQ(mtext.attachment, 7);
    EXPECT_EQ(std::get<DxfEllipse>(d.entities[4].geometry).ratio, 0.5);
}

}  // namespace
