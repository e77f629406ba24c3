// A text's parts written into its record as the file holds it, and new contents spliced into
// the file's bytes of the old.

#include "platform/cad/Entity.h"
#include "platform/cad/memory/KeptRecordMerge.h"
#include "platform/cad/memory/KeptTextParts.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfTextSplice.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

using cad::EntityPart;
using cad::dxf::DxfGroup;
using cad::dxf::KeptRecord;

std::uint16_t bit(EntityPart part) { return cad::Entity::partBit(part); }

// A record from "code value" pairs; values are bytes (Latin-1 in the QString).
KeptRecord record(std::initializer_list<std::pair<int, const char*>> groups) {
    KeptRecord r;
    for (const auto& [code, value] : groups) r.groups.push_back({code, QLatin1String(value)});
    return r;
}

// Values as the record holds them, untrimmed.
std::vector<QString> rawValuesOf(const KeptRecord& r, int code) {
    std::vector<QString> values;
    for (const DxfGroup& g : r.groups)
        if (g.code == code) values.push_back(g.value);
    return values;
}

QString bytes(const std::string& utf8) { return cad::dxf::keptBytes(utf8); }

struct Codec {
    explicit Codec(const char* version, const char* codePage = "ANSI_1252")
        : decoder(QLatin1String(version), QLatin1String(codePage)),
          encoder(cad::dxf::storesUtf8(QLatin1String(version)) ? QStringLiteral("UTF-8") : QLatin1String(codePage)) {}
    cad::dxf::DxfTextDecoder decoder;
    cad::dxf::DxfTextEncoder encoder;
    cad::memory::KeptTextCodec codec() const { return {decoder, encoder}; }
};

// The unchanged start and end of a text keep the file's bytes, whatever they spell: escapes,
// caret pairs, a stack's blank.
TEST(TextSpliceTest, KeepsTheFilesBytesAroundWhatChanged) {
    const Codec utf8("AC1032");
    struct Case {
        const char* name;
        std::string file;
        QString now;
        std::string expected;
    } cases[] = {
        {"stack blank", "{\\fArial;Bold} \\S1^ 2; x red", QStringLiteral("{\\fArial;Bold} \\S1^2; x RED"),
         "{\\fArial;Bold} \\S1^ 2; x RED"},
        {"escape kept", "\\U+CCA0 and more", QStringLiteral("철 and less"), "\\U+CCA0 and less"},
        {"new letters in the file's encoding", "abc", QStringLiteral("ab철근c"), "ab\xec\xb2\xa0\xea\xb7\xbc" "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spliced = cad::dxf::spliceText(c.file, {}, c.now, utf8.decoder, utf8.encoder, 250);
        EXPECT_EQ(spliced.bytes, c.expected);
        EXPECT_EQ(utf8.decoder.decode(spliced.bytes), c.now);
    }
}

// Pieces cut by another writer (by characters, here inside nothing but between characters of
// two bytes) stay as they were where the text did not change; the changed end is cut anew.
TEST(TextSpliceTest, KeepsTheFilesPiecesWhereTheTextDidNotChange) {
    const Codec utf8("AC1032");
    std::string first, second;
    for (int i = 0; i < 125; ++i) first += "\xea\xb0\x80";  // 가, 375 bytes in one piece
    for (int i = 0; i < 10; ++i) second += "\xeb\x82\x98";  // 나
    const std::string file = first + second;
    QString now = utf8.decoder.decode(file) + QStringLiteral("끝");
    const auto spliced = cad::dxf::spliceText(file, {first.size()}, now, utf8.decoder, utf8.encoder, 250);
    const auto pieces = cad::dxf::piecesOf(spliced, 250);
    ASSERT_GE(pieces.size(), 2U);
    EXPECT_EQ(pieces.front(), first);
    std::string joined;
    for (const std::string& piece : pieces) {
        joined += piece;
        // Each piece reads on its own: no character is cut between two.
        EXPECT_FALSE(utf8.decoder.decode(piece).contains(QChar(0xFFFD)));
    }
    EXPECT_EQ(utf8.decoder.decode(joined), now);
}

// A long run of bytes the code page cannot read is spliced in time linear in its length.
TEST(TextSpliceTest, ALongUnreadableRunIsKeptAsItStands) {
    const Codec cp949("AC1015", "ANSI_949");
    std::string file(100000, '\xff');
    file += "end";
    const QString was = cp949.decoder.decode(file);
    const auto spliced =
        cad::dxf::spliceText(file, {}, was + QStringLiteral("C"), cp949.decoder, cp949.encoder, std::string::npos);
    EXPECT_EQ(spliced.bytes, file + "C");
}

// Text put before or after the whole of a text is read back alone only where nothing read at
// the join can reach across it: an escape or caret pair, a byte order mark, a pair of bytes of
// the code page, malformed UTF-8 (read then in the code page). The spliced bytes always read
// as the new text.
TEST(TextSpliceTest, TextPutAtEitherEndReadsAsTheWhole) {
    const Codec utf8("AC1032"), cp949("AC1015", "ANSI_949");
    struct Case {
        const char* name;
        const Codec& codec;
        std::string file;
        QString added;
        bool before;  // put before the file's text, else after it
        bool readsAsParts;  // where they meet
    } cases[] = {
        {"plain before", utf8, "D13@100", QStringLiteral("A-"), true, true},
        {"plain after", utf8, "\xec\xb2\xa0\xea\xb7\xbc", QStringLiteral(" 끝"), false, true},
        {"code page before", cp949, "\xbb\xf3\xba\xce", QStringLiteral("A-"), true, true},
        {"a backslash before an escape", utf8, "U+CCA0 tail", QStringLiteral("\\"), true, false},
        {"an escape completed", utf8, "x\\U+12", QStringLiteral("34"), false, false},
        {"a caret pair completed", utf8, "a^", QStringLiteral("J"), false, false},
        {"a byte order mark no longer first", utf8, "\xEF\xBB\xBF" "abc", QStringLiteral("X"), true, false},
        {"malformed UTF-8", utf8, "\xC3(abc", QStringLiteral("철"), true, false},
        {"a lead byte given its second", cp949, "ab\xB0", QStringLiteral("A"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cad::dxf::DxfTextDecoder& decoder = c.codec.decoder;
        const QString was = decoder.decode(c.file);
        const QString now = c.before ? c.added + was : was + c.added;
        const std::string added = c.codec.encoder.encode(c.added);
        EXPECT_EQ(c.before ? decoder.readsAsParts(added, c.file) : decoder.readsAsParts(c.file, added), c.readsAsParts);
        const auto spliced = cad::dxf::spliceText(c.file, {}, now, decoder, c.codec.encoder, 250);
        EXPECT_EQ(decoder.decode(spliced.bytes), now);
    }
}

// Each part goes into the group the file used for it; a part whose value the file says
// already keeps its bytes; a part the record lacks is added where its subclass is.
TEST(KeptTextPartsTest, SingleLinePartsGoIntoTheirGroups) {
    const Codec file("AC1015");
    cad::dxf::DxfTextProperties now;
    now.height = 2.5;
    now.widthFactor = 0.8;
    now.rotation = std::numbers::pi / 2;
    now.style = QStringLiteral("HANGUL");
    KeptRecord text = record({{0, "TEXT"}, {5, "2F"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"},
                              {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {40, "2.50"}, {1, "FIRST"}, {1, "HELLO"},
                              {100, "AcDbText"}});
    cad::memory::putSingleLineParts(text,
                                    bit(EntityPart::Contents) | bit(EntityPart::Height) | bit(EntityPart::Style) |
                                        bit(EntityPart::WidthFactor) | bit(EntityPart::Rotation),
                                    now, QStringLiteral("NEW"), file.codec());
    EXPECT_THAT(rawValuesOf(text, 1), ::testing::ElementsAre("NEW", "NEW"));
    EXPECT_THAT(rawValuesOf(text, 40), ::testing::ElementsAre("2.50"));  // the same value: its bytes stay
    EXPECT_THAT(rawValuesOf(text, 7), ::testing::ElementsAre("HANGUL"));
    EXPECT_THAT(rawValuesOf(text, 41), ::testing::ElementsAre("0.8"));
    EXPECT_THAT(rawValuesOf(text, 50), ::testing::ElementsAre("90"));
    // In the first AcDbText subclass, before the second marker.
    EXPECT_EQ(text.groups[text.groups.size() - 1].code, 100);

    // A record without subclass markers (a careless writer's, in a file of a later release)
    // takes new contents in its one group 1.
    KeptRecord flat = record({{0, "TEXT"}, {5, "2F"}, {8, "0"}, {10, "0.0"}, {20, "0.0"}, {40, "2.5"}, {1, "TOTAL 1234"}});
    cad::memory::putSingleLineParts(flat, bit(EntityPart::Contents), now, QStringLiteral("TOTAL 1,234"), file.codec());
    EXPECT_THAT(rawValuesOf(flat, 1), ::testing::ElementsAre("TOTAL 1,234"));
    EXPECT_EQ(flat.groups.size(), 7U);
}

// A new justification puts both points and both alignments where the file's subclasses hold
// them: the vertical one in the text's second subclass, an attribute's in its own.
TEST(KeptTextPartsTest, AJustificationGoesIntoEachSubclass) {
    const Codec file("AC1015");
    cad::dxf::DxfTextProperties now;
    now.insertion = {1, 2, 0};
    now.alignment = {5, 6, 0};
    now.horizontal = 1;
    now.vertical = 2;
    KeptRecord text = record({{0, "TEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {10, "0"}, {20, "0"},
                              {30, "0"}, {40, "2.5"}, {1, "A"}, {100, "AcDbText"}});
    cad::memory::putSingleLineParts(text, bit(EntityPart::Placement), now, QStringLiteral("A"), file.codec());
    EXPECT_THAT(rawValuesOf(text, 10), ::testing::ElementsAre("1"));
    EXPECT_THAT(rawValuesOf(text, 21), ::testing::ElementsAre("6"));
    EXPECT_THAT(rawValuesOf(text, 72), ::testing::ElementsAre("1"));
    EXPECT_EQ(text.groups.back().code, 73);  // after the second marker
    KeptRecord attribute = record({{0, "ATTRIB"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbText"}, {10, "0"},
                                   {20, "0"}, {30, "0"}, {40, "2.5"}, {1, "A"}, {100, "AcDbAttribute"}, {2, "TAG"},
                                   {70, "0"}});
    cad::memory::putSingleLineParts(attribute, bit(EntityPart::Placement), now, QStringLiteral("A"), file.codec());
    EXPECT_EQ(attribute.groups.back().code, 74);
    EXPECT_THAT(rawValuesOf(attribute, 73), ::testing::IsEmpty());

    cad::dxf::DxfMText paragraph;
    paragraph.text = QStringLiteral("A");
    paragraph.insertion = {3, 4, 0};
    paragraph.attachment = 5;
    KeptRecord note = record({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"},
                              {20, "0"}, {30, "0"}, {40, "2.5"}, {71, "1"}, {1, "A"}});
    cad::memory::putParagraphParts(note, bit(EntityPart::Placement), paragraph, {0, 0, 1}, file.codec());
    EXPECT_THAT(rawValuesOf(note, 71), ::testing::ElementsAre("5"));
    EXPECT_THAT(rawValuesOf(note, 20), ::testing::ElementsAre("4"));
}

// A paragraph's rotation goes where the file holds it: its angle alone, its direction alone.
TEST(KeptTextPartsTest, AParagraphsRotationGoesWhereTheFileHoldsIt) {
    const Codec file("AC1032");
    cad::dxf::DxfMText now;
    now.text = QStringLiteral("turned");
    now.rotation = 0.0;
    KeptRecord angle = record({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "0"},
                               {30, "0"}, {40, "2.5"}, {71, "1"}, {1, "turned"}, {50, "30.0"}});
    cad::memory::putParagraphParts(angle, bit(EntityPart::Rotation), now, {0, 0, 1}, file.codec());
    EXPECT_THAT(rawValuesOf(angle, 50), ::testing::ElementsAre("0"));
    EXPECT_TRUE(rawValuesOf(angle, 11).empty());

    now.rotation = std::numbers::pi / 6;
    KeptRecord direction = record({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"},
                                   {20, "0"}, {30, "0"}, {40, "2.5"}, {71, "1"}, {1, "turned"}, {11, "1"},
                                   {21, "0"}, {31, "0"}});
    cad::memory::putParagraphParts(direction, bit(EntityPart::Rotation), now, {0, 0, 1}, file.codec());
    EXPECT_TRUE(rawValuesOf(direction, 50).empty());
    ASSERT_EQ(rawValuesOf(direction, 11).size(), 1U);
    EXPECT_NEAR(rawValuesOf(direction, 11)[0].toDouble(), std::cos(std::numbers::pi / 6), 1e-12);
    EXPECT_NEAR(rawValuesOf(direction, 21)[0].toDouble(), 0.5, 1e-12);
}

// New contents of a paragraph cut into pieces by another writer replace all of its pieces, and
// read back as the drawing holds them; every other group stays.
TEST(KeptTextPartsTest, NewContentsReplaceEveryPieceOfAParagraph) {
    const Codec file("AC1032");
    std::string korean;
    for (int i = 0; i < 120; ++i) korean += "\xec\x83\x81\xec\x84\xb8 ";  // 상세 and a blank: 7 bytes
    KeptRecord paragraph;
    paragraph.groups = {{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {40, "2.5"},
                        {72, "5"},    {3, bytes(korean.substr(0, 350))},     {1, bytes(korean.substr(350))},
                        {46, "30.0"}};
    const QString was = cad::memory::paragraphContents(paragraph, file.decoder);
    ASSERT_EQ(was.size(), 360);
    cad::dxf::DxfMText now;
    now.text = QString(was).replace(QStringLiteral("상세"), QStringLiteral("詳細"));
    cad::memory::putParagraphParts(paragraph, bit(EntityPart::Contents), now, {0, 0, 1}, file.codec());
    EXPECT_EQ(cad::memory::paragraphContents(paragraph, file.decoder), now.text);
    EXPECT_THAT(rawValuesOf(paragraph, 72), ::testing::ElementsAre("5"));
    EXPECT_THAT(rawValuesOf(paragraph, 46), ::testing::ElementsAre("30.0"));
    for (const QString& piece : rawValuesOf(paragraph, 3)) {
        EXPECT_LE(piece.size(), 250);
        EXPECT_FALSE(file.decoder.decode(cad::dxf::bytesOf(piece)).contains(QChar(0xFFFD)));
    }
}

// New contents alone go into a record's bytes where the file gives them in one run: every other
// line stays as the file wrote it (its code lines, its line ends); a record that gives them
// otherwise is left to the reading of its groups.
TEST(KeptTextPartsTest, NewContentsAloneGoIntoTheRecordsBytes) {
    const Codec file("AC1032");
    struct Case {
        const char* raw;
        bool paragraph;
        const char* expected;  // null: the record's groups must be read
    };
    const Case cases[] = {
        {"0\r\nTEXT\r\n8\r\nWALLS\r\n1\r\nD13\r\n40\r\n2.5\r\n", false,
         "0\r\nTEXT\r\n8\r\nWALLS\r\n  1\nD13@200\n40\r\n2.5\r\n"},
        {"  0\nMTEXT\n  3\nD1\n  1\n3\n 50\n30\n", true, "  0\nMTEXT\n  3\nD1\n  1\n3@200\n 50\n30\n"},
        {"  0\nTEXT\n  1\nD1\n  1\n3\n", false, nullptr},               // given twice
        {"  0\nMTEXT\n  3\nD1\n 50\n30\n  1\n3\n", true, nullptr},     // pieces apart
        {"  0\nTEXT\n999\nnote\n  1\nD13\n", false, nullptr},           // a comment
        {"  0\rTEXT\r  1\rD13\r", false, nullptr},                      // CR alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        std::string written = "before|";
        const bool put = cad::memory::withContents(c.raw, c.paragraph, QStringLiteral("D13@200"), file.codec(), written);
        EXPECT_EQ(put, c.expected != nullptr);
        EXPECT_EQ(written, std::string("before|") + (c.expected ? c.expected : ""));
    }
}

// A change the host finds by comparing its forms (a paragraph's width) leaves the contents to
// the caller: the file's pieces stay, cut where the file cut them.
TEST(KeptRecordMergeTest, AParagraphsPiecesAreNotMergedPieceByPiece) {
    KeptRecord file = record({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {41, "10"},
                              {72, "5"}, {3, "aaaa"}, {1, "bb"}});
    const KeptRecord was = record({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {41, "10"},
                                   {72, "1"}, {1, "aaaabb"}});
    const KeptRecord is = record({{0, "MTEXT"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbMText"}, {41, "20"},
                                  {72, "1"}, {1, "aaaabb"}});
    cad::memory::mergeRecordChanges(file, was, is, false);
    EXPECT_THAT(rawValuesOf(file, 41), ::testing::ElementsAre("20"));
    EXPECT_THAT(rawValuesOf(file, 72), ::testing::ElementsAre("5"));
    EXPECT_THAT(rawValuesOf(file, 3), ::testing::ElementsAre("aaaa"));
    EXPECT_THAT(rawValuesOf(file, 1), ::testing::ElementsAre("bb"));
}

}  // namespace
