/*
 * Writes drawings to DXF, on disk through writeDxf or in memory through writeDxfData, and checks
 * both what reads back and the bytes written. expectSameDrawing first normalizes angles on copies
 * of both drawings and adopts the parts the writer adds. It then compares the caller's content
 * field by field and finally as a whole. Other tests inspect the raw text for code-page encoding,
 * splitting of long text, unique and resolvable handles, table completion and text escapes. They
 * also check that a failed save keeps the old file and leaves no temporary one. Each test works in
 * its own temporary folder from the fixture.
 */
#include "DxfTestDrawings.h"

#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using namespace cad;
using namespace cad::dxf;
using dxftest::everyKindDrawing;
using dxftest::groupsOf;
using dxftest::normalizeAngles;

namespace {

// Reads the whole file; a file that cannot be opened yields an empty array, which compares equal
// to an empty file's content.
QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both drawings are taken by value, so normalizing and overwriting their fields leaves the
// caller's objects unchanged.
void expectSameDrawing(DxfDrawing expected, DxfDrawing actual) {
    // Both sides are folded into one turn and rounded to 1e-9 before any comparison, so -pi/2 on
    // one side and 3pi/2 on the other compare equal.
    normalizeAngles(expected);
    normalizeAngles(actual);
    // The saved seed is the writer's: above every handle in the file.
    expected.header.handleSeed = actual.header.handleSeed;
    // The parts are compared one at a time first, so a failure points at the part that differs
    // before the whole-drawing check runs.
    EXPECT_TRUE(expected.header == actual.header);
    EXPECT_TRUE(expected.layers == actual.layers);
    EXPECT_TRUE(expected.linetypes == actual.linetypes);
    EXPECT_TRUE(expected.textStyles == actual.textStyles);
    // ASSERT on the counts keeps the indexed loop below inside both vectors.
    ASSERT_EQ(expected.blocks.size(), actual.blocks.size());
    for (std::size_t i = 0; i < expected.blocks.size(); ++i)
        EXPECT_TRUE(expected.blocks[i] == actual.blocks[i]) << "block " << expected.blocks[i].name.toStdString();
    ASSERT_EQ(expected.entities.size(), actual.entities.size());
    for (std::size_t i = 0; i < expected.entities.size(); ++i)
        EXPECT_TRUE(expected.entities[i] == actual.entities[i])
            << "entity " << i << " " << expected.entities[i].typeName().toStdString();
    // The frame the writer adds (default viewport, dimension style, application, layouts).
    expected.tables = actual.tables;
    expected.layouts = actual.layouts;
    expected.classes = actual.classes;
    // After the writer-added parts are copied over, this catches any field the separate checks
    // above did not cover.
    EXPECT_TRUE(expected == actual);
}

// Each test gets its own QTemporaryDir, which is removed with its contents when the fixture is
// destroyed; path() joins a file name onto it.
class DxfRoundTripTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(DxfRoundTripTest, EveryKindSavedAndLoadedComesBackEqual) {
    const DxfDrawing drawing = everyKindDrawing();
    // A non-ASCII file name checks that the path survives both writing and reading.
    const QString file = path("도면.dxf");
    writeDxf(file, drawing);
    expectSameDrawing(drawing, readDxf(file));
}

// Under ANSI_949 Korean text is written as CP949 bytes, as CAD programs write it; only what
// the code page cannot hold is escaped.
TEST_F(DxfRoundTripTest, KoreanTextIsWrittenInTheCodePage) {
    DxfDrawing drawing = everyKindDrawing();
    // The assert stops the test early if the sample drawing no longer uses ANSI_949, which the
    // byte checks below depend on.
    ASSERT_EQ(drawing.header.codePage, QStringLiteral("ANSI_949"));
    DxfText thai;
    // U+0E01 is outside the code page, so it has to come out as the seven-character escape
    // \U+0E01, while the Korean text before it is written as code-page bytes.
    thai.text = QStringLiteral("철근 \u0E01");
    drawing.entities.push_back({{}, thai});
    writeDxf(path("a.dxf"), drawing);
    const QByteArray content = fileContent(path("a.dxf"));
    EXPECT_TRUE(content.contains("\n  1\n\xC8\xAB\xB1\xE6\xB5\xBF\n"));  // the attribute 홍길동
    EXPECT_TRUE(content.contains("\n  1\n\xC3\xB6\xB1\xD9 \\U+0E01\n"));
    EXPECT_TRUE(content.contains("$DWGCODEPAGE\n  3\nANSI_949\n"));
    // The version and code page come from the sample drawing's header; the file must also end with
    // the EOF marker and a newline.
    EXPECT_TRUE(content.contains("$ACADVER\n  1\nAC1015\n"));
    EXPECT_TRUE(content.endsWith("  0\nEOF\n"));
    // the application of the extended data is registered, as readers require
    EXPECT_TRUE(content.contains("  0\nAPPID\n"));
    // TOLVANE is the application name in the extended data of the sample drawing's XLINE.
    EXPECT_TRUE(content.contains("\n  2\nTOLVANE\n"));
}

TEST_F(DxfRoundTripTest, LongMultiLineTextIsCutIntoPiecesAtCharacters) {
    // Runs once per code page, because the same text has a different byte length in each.
    for (const char* codePage : {"ANSI_949", "ANSI_1252"}) {
        SCOPED_TRACE(codePage);
        DxfDrawing drawing = everyKindDrawing();
        drawing.header.codePage = QString::fromLatin1(codePage);
        const std::string content = writeDxfData(drawing);
        // Marker whose encoded form is two bytes under ANSI_949 and a seven-character \U+ escape
        // otherwise; groups holding it are taken as pieces of the long note.
        const std::string cheol = drawing.header.codePage == QLatin1String("ANSI_949") ? "\xC3\xB6" : "\\U+CCA0";
        int pieces = 0;
        // The note repeats a three-character word 60 times. At 2 bytes per Korean character that
        // is 60 × 5 = 300 bytes under ANSI_949; at 7 bytes per escape it is 60 × 15 = 900 under
        // ANSI_1252. Both exceed the 250-byte limit checked below.
        for (const auto& group : groupsOf(content)) {
            // The pieces come in groups 3, the last one in group 1.
            if ((group.code != 3 && group.code != 1) || group.value.find(cheol) == std::string::npos) continue;
            ++pieces;
            EXPECT_LE(group.value.size(), 250u);
            // never inside a character or an escape: every piece ends on a whole one
            const auto last = group.value.rfind("\\U+");
            // An escape is "\U+" plus four hex digits, 7 bytes in all, so the last one found must
            // end inside the piece.
            EXPECT_TRUE(last == std::string::npos || last + 7 <= group.value.size());
            if (cheol.size() == 2) {  // CP949: a byte from 0x81 up leads a pair
                // Walks the piece, treating each byte of 0x81 or above as the start of a two-byte
                // pair. A piece that ends on a lead byte makes i overshoot: three bytes with a
                // lead byte at offset 2 end with i = 4, not 3.
                std::size_t i = 0;
                while (i < group.value.size()) i += static_cast<unsigned char>(group.value[i]) >= 0x81 ? 2 : 1;
                EXPECT_EQ(i, group.value.size());
            }
        }
        // At least two pieces show that the note was split at all.
        EXPECT_GE(pieces, 2);
    }
}

// Handles: entities keep theirs, the frame dxflib writes moves above them, and every
// reference in the file points at a record that is there.
TEST_F(DxfRoundTripTest, HandlesAreUniqueAndEveryReferenceResolves) {
    // Scans the written text as code/value pairs, collecting handle definitions, references and
    // the saved seed.
    const std::string content = writeDxfData(everyKindDrawing());
    std::set<std::string> defined;
    std::vector<std::string> references;
    std::string seed;
    std::string variable;
    for (const auto& group : groupsOf(content)) {
        // Group 9 names the header variable that the groups after it belong to.
        if (group.code == 9) variable = group.value;
        // The 5 group after $HANDSEED holds the seed, not a record's handle, so it is kept apart
        // and skipped.
        if (group.code == 5 && variable == "$HANDSEED") {
            seed = group.value;
            variable.clear();
            continue;
        }
        // Groups 5 and 105 count as handle definitions; inserting one that was already seen fails
        // the test.
        if (group.code == 5 || group.code == 105) {
            EXPECT_TRUE(defined.insert(group.value).second) << "handle " << group.value << " twice";
        }
        // Groups 330 to 369 are collected as references, with "0" taken as no reference.
        if (group.code >= 330 && group.code <= 369 && group.value != "0") references.push_back(group.value);
    }
    for (const auto& reference : references) {
        EXPECT_TRUE(defined.count(reference)) << "reference to missing " << reference;
    }
    std::uint64_t highest = 0;
    // Handles are hex text, so they are parsed in base 16 before the highest is found.
    for (const auto& handle : defined) highest = std::max<std::uint64_t>(highest, std::stoull(handle, nullptr, 16));
    EXPECT_GT(std::stoull(seed, nullptr, 16), highest);
    // 20 and 3B are the first and last entity handles the sample drawing assigns.
    EXPECT_TRUE(defined.count("20") && defined.count("3B"));  // kept entity handles
}

TEST_F(DxfRoundTripTest, MissingAndRepeatedHandlesGetNewOnes) {
    DxfDrawing drawing;
    // first has handle 40, repeated copies it, and none has no handle, so the loaded drawing needs
    // 40 kept and two different handles added.
    DxfEntity first{{}, DxfLine{{0, 0, 0}, {1, 1, 0}}};
    first.common.handle = QStringLiteral("40");
    DxfEntity repeated = first;
    DxfEntity none{{}, DxfCircle{{0, 0, 0}, 1}};
    drawing.entities = {first, repeated, none};
    writeDxf(path("h.dxf"), drawing);
    const DxfDrawing loaded = readDxf(path("h.dxf"));
    ASSERT_EQ(loaded.entities.size(), 3u);
    EXPECT_EQ(loaded.entities[0].common.handle, QStringLiteral("40"));
    std::set<QString> handles;
    for (const auto& entity : loaded.entities) {
        EXPECT_FALSE(entity.common.handle.isEmpty());
        handles.insert(entity.common.handle);
    }
    EXPECT_EQ(handles.size(), 3u);
    // The seed must exceed 0x40, the highest handle the drawing supplied.
    EXPECT_GT(loaded.header.handleSeed, 0x40u);
}

TEST_F(DxfRoundTripTest, TablesAreCompletedWithWhatTheDrawingNames) {
    // A single TEXT names a style, a layer and a linetype that no table defines; the checks after
    // reading show what the writer added.
    DxfDrawing drawing;  // no tables at all
    DxfText text;
    text.style = QStringLiteral("도면글씨");
    DxfEntity entity{{}, text};
    entity.common.layer = QStringLiteral("치수");
    entity.common.linetype = QStringLiteral("CENTER");
    drawing.entities = {entity};
    writeDxf(path("t.dxf"), drawing);
    const DxfDrawing loaded = readDxf(path("t.dxf"));
    auto hasLayer = [&](const char* name) {
        return std::any_of(loaded.layers.begin(), loaded.layers.end(),
                           [&](const DxfLayer& layer) { return layer.name == QString::fromUtf8(name); });
    };
    EXPECT_TRUE(hasLayer("0"));
    EXPECT_TRUE(hasLayer("치수"));
    // Exactly two styles with Standard first, so the named style was added once and not repeated.
    ASSERT_EQ(loaded.textStyles.size(), 2u);
    EXPECT_EQ(loaded.textStyles[0].name, QStringLiteral("Standard"));
    EXPECT_EQ(loaded.textStyles[1].name, QStringLiteral("도면글씨"));
    EXPECT_TRUE(std::any_of(loaded.linetypes.begin(), loaded.linetypes.end(),
                            [](const DxfLinetype& linetype) { return linetype.name == QLatin1String("CENTER"); }));
}

// Texts that need the file's escapes: control characters, carets, a backslash that would
// read as an escape, characters outside the basic plane, spaces at both ends.
TEST_F(DxfRoundTripTest, AwkwardTextsSurvive) {
    // Each value is saved both as TEXT and as MTEXT. The list includes an empty string, a string
    // of only spaces and %% sequences, all of which must come back unchanged.
    const QString texts[] = {
        QStringLiteral("첫 줄\n둘째 줄\t탭"),
        QStringLiteral("2^3 and ^J literally: ^ J"),
        QStringLiteral("bell\x07 vertical tab\x0b unit separator\x1f"),
        QStringLiteral("C:\\U+0041 is not an A"),
        QStringLiteral("\\\\server\\share"),
        QStringLiteral("C:\\도면\\\x01\\\U0001F600"),
        QString::fromUtf8("\xF0\x9F\x98\x80 smile"),
        QStringLiteral("   "),
        QString(),
        QStringLiteral("%%c25 %%d %%p0.5 %%u밑줄"),
    };
    DxfDrawing drawing;
    // Handles count up from 0x100 in upper-case hex ("100", "101", …), one per entity, so each
    // entity's handle differs.
    int handle = 0x100;
    for (const QString& value : texts) {
        DxfText text;
        text.text = value;
        DxfEntity entity{{}, text};
        entity.common.handle = QString::number(handle++, 16).toUpper();
        drawing.entities.push_back(entity);
        DxfMText mtext;
        mtext.text = value;
        entity.geometry = mtext;
        entity.common.handle = QString::number(handle++, 16).toUpper();
        drawing.entities.push_back(entity);
    }
    writeDxf(path("texts.dxf"), drawing);
    const DxfDrawing loaded = readDxf(path("texts.dxf"));
    ASSERT_EQ(loaded.entities.size(), drawing.entities.size());
    for (std::size_t i = 0; i < loaded.entities.size(); ++i) {
        // TEXT and MTEXT alternate per value, so entity i holds texts[i / 2], with the TEXT at
        // even i.
        const QString expected = texts[i / 2];
        const QString actual = i % 2 == 0 ? std::get<DxfText>(loaded.entities[i].geometry).text
                                          : std::get<DxfMText>(loaded.entities[i].geometry).text;
        EXPECT_EQ(actual, expected) << "text " << i / 2;
    }
}

TEST_F(DxfRoundTripTest, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    const QString file = path("keep.dxf");
    writeDxf(file, everyKindDrawing());
    const QByteArray before = fileContent(file);

    DxfDrawing broken = everyKindDrawing();
    // A NaN center makes this second save fail at the same path where the first one succeeded.
    broken.entities.push_back(DxfEntity{{}, DxfCircle{{std::numeric_limits<double>::quiet_NaN(), 0, 0}, 1}});
    try {
        writeDxf(file, broken);
        FAIL() << "a NaN coordinate was saved";
    } catch (const DxfError& error) {
        EXPECT_EQ(error.fileName(), file);
        EXPECT_EQ(error.kind(), ErrorKind::FileError);
    }
    // The earlier file must remain byte for byte.
    EXPECT_EQ(fileContent(file), before);
    // keep.dxf must be the only file in the folder, so no partly written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.dxf")});
}

TEST_F(DxfRoundTripTest, SaveIntoMissingFolderFailsWithTheFileName) {
    const QString file = path("no such folder/a.dxf");
    try {
        writeDxf(file, everyKindDrawing());
        FAIL() << "saved into a missing folder";
    } catch (const DxfError& error) {
        EXPECT_EQ(error.fileName(), file);
        // what() must include the full path as well, not only fileName().
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(file));
    }
}

}  // namespace
