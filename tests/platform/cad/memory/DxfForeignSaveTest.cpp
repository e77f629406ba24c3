// Drawings other programs wrote, opened, changed as a tool changes them and saved: the file
// keeps its release, its handles and what it said, and the change reads back as the drawing
// holds it.

#include "platform/cad/Cad.h"
#include "platform/cad/Layers.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "KeptRecordsOf.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfRecord.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

namespace {

using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;
using cad::dxf::DxfGroup;
using cad::dxf::KeptRecord;

QString fixture(const QString& name) { return QStringLiteral(TOLVANE_SOURCE_DIR "/tests/interop/keep2/") + name; }

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using testsupport::handledRecordCount;
using testsupport::recordsOf;
using testsupport::valuesOf;

QString headerValue(const QString& path, const char* name) {
    for (const auto& section : testsupport::keptFileOf(path).sections) {
        if (section.name != QLatin1String("HEADER")) continue;
        for (std::size_t i = 0; i + 1 < section.head.size(); ++i)
            if (section.head[i].code == 9 && section.head[i].value.trimmed() == QLatin1String(name))
                return section.head[i + 1].value.trimmed();
    }
    return {};
}

class DxfForeignSaveTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryDocument> open(const QString& path, bool preview = false) {
        host = MemoryHost::create("15.0");
        files = std::make_shared<DxfDrawingFiles>();
        if (preview)
            files->setThumbnailMaker([](const MemoryDocument&, const std::vector<cad::EntityPtr>&) {
                QImage image(8, 8, QImage::Format_RGB32);
                image.fill(Qt::white);
                return image;
            });
        host->setDrawingFiles(files);
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    QString save(MemoryDocument& document, const QString& name = QStringLiteral("saved.dxf")) {
        const QString path = folder.filePath(name);
        files->saveDrawing(path, document);
        return path;
    }
    // A drawing file written for a test, in the temporary folder.
    QString written(const QString& name, const QByteArray& content) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // The contents of a text as the host reads the saved file.
    QString contentsAfterReading(const QString& path, const QString& handle) {
        auto reread = open(path);
        auto entity = reread ? reread->HandleToObject(handle) : nullptr;
        if (auto text = cad::entityAs<cad::Text>(entity)) return text->TextString();
        if (auto paragraph = cad::entityAs<cad::MText>(entity)) return paragraph->TextString();
        return QStringLiteral("<no text %1>").arg(handle);
    }

    QTemporaryDir folder;
    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<DxfDrawingFiles> files;
};

// A plain save writes the file as it was, byte for byte: two paper layouts, no tables, a hatch
// without a handle, CR LF line ends, a release 12 file.
TEST_F(DxfForeignSaveTest, APlainSaveWritesTheFileAsItWas) {
    for (const char* name : {"a1_two_layouts.dxf", "a11_no_tables.dxf", "a13_hatch_without_handle.dxf",
                             "a15_crlf.dxf", "a10_r12_add.dxf", "a9_handle_max.dxf", "a16_attdef_model_space.dxf"}) {
        SCOPED_TRACE(name);
        auto document = open(fixture(QLatin1String(name)));
        ASSERT_TRUE(document);
        const QString saved = save(*document);
        EXPECT_EQ(bytesOf(saved), bytesOf(fixture(QLatin1String(name))));
    }
}

// What stands after the end of a file (an old program's Ctrl-Z, words) is not read; the
// file opens as it did.
TEST_F(DxfForeignSaveTest, WhatFollowsTheEndOfTheFileIsNotRead) {
    for (const char* name : {"a8_words_after_eof.dxf", "a8_ctrlz_after_eof.dxf"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(open(fixture(QLatin1String(name))));
    }
}

// A saved drawing saved again holds one preview, and a save that adds nothing leaves the
// handle seed where it was; entities given in two ENTITIES sections are written once.
TEST_F(DxfForeignSaveTest, ASaveOfASaveAddsNothing) {
    for (const char* name : {"a1_two_layouts.dxf", "a18_entities_twice.dxf", "a10_r12_add.dxf"}) {
        SCOPED_TRACE(name);
        auto document = open(fixture(QLatin1String(name)), true);
        ASSERT_TRUE(document);
        const int lines = document->ModelSpace()->Count();
        const QString first = save(*document, QStringLiteral("first.dxf"));
        auto again = open(first, true);
        ASSERT_TRUE(again);
        const QString second = save(*again, QStringLiteral("second.dxf"));
        EXPECT_EQ(open(second)->ModelSpace()->Count(), lines);
        // The seed stays above every handle: a file whose seed is below its own handles gets one
        // above them once, and keeps it.
        EXPECT_EQ(headerValue(second, "$HANDSEED"), headerValue(first, "$HANDSEED"));
        if (QLatin1String(name) != QLatin1String("a18_entities_twice.dxf")) {
            EXPECT_EQ(headerValue(second, "$HANDSEED"), headerValue(fixture(QLatin1String(name)), "$HANDSEED"));
        }
        EXPECT_EQ(headerValue(second, "$ACADVER"), headerValue(fixture(QLatin1String(name)), "$ACADVER"));
        const bool release12 = headerValue(second, "$ACADVER") == QLatin1String("AC1009");
        EXPECT_EQ(bytesOf(second).count("THUMBNAILIMAGE"), release12 ? 0 : 1);
    }
}

// A tool's change of a text reads back as the drawing holds it, whatever pieces another writer
// cut the text into, in the file's own encoding.
TEST_F(DxfForeignSaveTest, AToolsNewContentsReadBackAsTheDrawingHoldsThem) {
    struct Case {
        const char* file;
        const char* handle;
        std::function<QString(const QString&)> change;
    };
    const Case cases[] = {
        {"a2_mtext_pieces_utf8.dxf", "2F", [](const QString& was) { return was + QLatin1Char('!'); }},
        {"a2_mtext_pieces_utf8.dxf", "30",
         [](const QString& was) { return QString(was).replace(QStringLiteral("상세"), QStringLiteral("詳細")); }},
        {"a2_mtext_pieces_utf8.dxf", "31",
         [](const QString& was) { return QString(was).replace(QStringLiteral("red"), QStringLiteral("RED")); }},
        {"a3_mtext_pieces_cp949.dxf", "2F", [](const QString& was) { return was + QStringLiteral("끝"); }},
        {"a4_mtext_short_pieces.dxf", "1F",
         [](const QString& was) { return QString(was).replace(QStringLiteral("END"), QStringLiteral("FIN")); }},
        {"a5_mtext_direction_angle.dxf", "2F", [](const QString&) { return QString(400, QLatin1Char('x')); }},
        {"a6_text_no_markers.dxf", "2F", [](const QString&) { return QStringLiteral("TOTAL 1,234"); }},
        {"a12_stray_run_cp949.dxf", "2F", [](const QString& was) { return was + QLatin1Char('C'); }},
        {"a17_text_group1_twice.dxf", "2F", [](const QString&) { return QStringLiteral("NEW"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.handle);
        auto document = open(fixture(QLatin1String(c.file)));
        ASSERT_TRUE(document);
        auto entity = document->HandleToObject(QLatin1String(c.handle));
        QString now;
        if (auto text = cad::entityAs<cad::Text>(entity)) {
            now = c.change(text->TextString());
            text->setTextString(now);
        } else if (auto paragraph = cad::entityAs<cad::MText>(entity)) {
            now = c.change(paragraph->TextString());
            paragraph->setTextString(now);
        } else {
            FAIL() << "no text";
        }
        const QString saved = save(*document);
        EXPECT_EQ(contentsAfterReading(saved, QLatin1String(c.handle)), now);
        const KeptRecord record = recordsOf(saved).at(QLatin1String(c.handle));
        const KeptRecord before = recordsOf(fixture(QLatin1String(c.file))).at(QLatin1String(c.handle));
        // Nothing else of the record changed.
        for (const int code : {10, 20, 40, 41, 46, 71, 72, 90, 63, 45, 50})
            EXPECT_EQ(valuesOf(record, code), valuesOf(before, code)) << code;
        if (record.type() == QLatin1String("TEXT")) {
            EXPECT_EQ(valuesOf(record, 1).size(), valuesOf(before, 1).size());
        }
    }
    // The file's own bytes of what did not change stay, a stack's blank among them.
    auto document = open(fixture(QStringLiteral("a2_mtext_pieces_utf8.dxf")));
    auto paragraph = cad::entityAs<cad::MText>(document->HandleToObject(QStringLiteral("31")));
    paragraph->setTextString(QString(paragraph->TextString()).replace(QStringLiteral("red"), QStringLiteral("RED")));
    EXPECT_TRUE(bytesOf(save(*document)).contains("\\S1^ 2;"));
}

// A paragraph holding its angle in group 50, turned to 0 by a tool, says 0 there and nowhere
// else otherwise; a turned paragraph's embedded copy turns with it; an attribute definition
// in model space keeps its handle when its value changes.
TEST_F(DxfForeignSaveTest, ChangedPartsGoWhereTheFileHoldsThem) {
    {
        auto document = open(fixture(QStringLiteral("a5_mtext_direction_angle.dxf")));
        auto paragraph = cad::entityAs<cad::MText>(document->HandleToObject(QStringLiteral("30")));
        ASSERT_TRUE(paragraph);
        paragraph->setRotation(0.0);
        const KeptRecord record = recordsOf(save(*document)).at(QStringLiteral("30"));
        EXPECT_THAT(valuesOf(record, 50), ::testing::ElementsAre(QStringLiteral("0")));
        EXPECT_TRUE(valuesOf(record, 11).empty());
    }
    {
        auto document = open(fixture(QStringLiteral("a14_mtext_embedded_object.dxf")));
        auto paragraph = document->HandleToObject(QStringLiteral("2F"));
        ASSERT_TRUE(paragraph);
        paragraph->Rotate({0, 0, 0}, std::numbers::pi / 6);
        const KeptRecord record = recordsOf(save(*document)).at(QStringLiteral("2F"));
        const auto xs = valuesOf(record, 10), ys = valuesOf(record, 20);
        ASSERT_EQ(xs.size(), 2U);  // the text's place, then the embedded copy's direction
        EXPECT_NEAR(xs[1].toDouble(), std::cos(std::numbers::pi / 6), 1e-9);
        EXPECT_NEAR(ys[1].toDouble(), 0.5, 1e-9);
    }
    {
        auto document = open(fixture(QStringLiteral("a16_attdef_model_space.dxf")));
        auto definition = cad::entityAs<cad::Text>(document->HandleToObject(QStringLiteral("2F")));
        ASSERT_TRUE(definition);
        definition->setTextString(QStringLiteral("NEW VALUE"));
        const auto records = recordsOf(save(*document));
        ASSERT_TRUE(records.count(QStringLiteral("2F")));
        EXPECT_THAT(valuesOf(records.at(QStringLiteral("2F")), 1), ::testing::ElementsAre(QStringLiteral("NEW VALUE")));
    }
}

// An erased entity leaves no link to itself that a CAD program clears: a hatch's boundary (the
// hatch is no longer associative), a leader's note, a note's reactor list.
TEST_F(DxfForeignSaveTest, AnErasedEntitysLinksAreCleared) {
    struct Case {
        const char* erased;
        const char* linking;
        std::function<void(const KeptRecord&)> check;
    };
    const Case cases[] = {
        {"30", "31",
         [](const KeptRecord& hatch) {
             EXPECT_THAT(valuesOf(hatch, 330), ::testing::Not(::testing::Contains(QStringLiteral("30"))));
             EXPECT_THAT(valuesOf(hatch, 71), ::testing::ElementsAre(QStringLiteral("0")));
             EXPECT_THAT(valuesOf(hatch, 97), ::testing::Each(QStringLiteral("0")));
         }},
        {"32", "33", [](const KeptRecord& leader) { EXPECT_TRUE(valuesOf(leader, 340).empty()); }},
        {"33", "32",
         [](const KeptRecord& note) {
             EXPECT_THAT(valuesOf(note, 330), ::testing::Not(::testing::Contains(QStringLiteral("33"))));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erased);
        auto document = open(fixture(QStringLiteral("a7_erase_links.dxf")));
        ASSERT_TRUE(document);
        document->HandleToObject(QLatin1String(c.erased))->Erase();
        const auto records = recordsOf(save(*document));
        EXPECT_EQ(records.count(QLatin1String(c.erased)), 0U);
        c.check(records.at(QLatin1String(c.linking)));
    }
}

// What a save learns of the file's records serves every later save: a drawing saved, changed
// and saved again is written as a drawing changed and saved once.
TEST_F(DxfForeignSaveTest, ALaterSaveWritesWhatAFirstWould) {
    for (const char* name : {"a7_erase_links.dxf", "a13_hatch_without_handle.dxf", "a1_two_layouts.dxf"}) {
        SCOPED_TRACE(name);
        auto once = open(fixture(QLatin1String(name)));
        ASSERT_TRUE(once);
        auto erase = [](MemoryDocument& document) {
            const auto entities = document.ModelSpace()->Count();
            ASSERT_GT(entities, 0);
            document.ModelSpace()->Item(entities - 1)->Erase();
        };
        erase(*once);
        const QByteArray expected = bytesOf(save(*once, QStringLiteral("once.dxf")));
        auto twice = open(fixture(QLatin1String(name)));
        ASSERT_TRUE(twice);
        save(*twice, QStringLiteral("first.dxf"));
        erase(*twice);
        EXPECT_EQ(bytesOf(save(*twice, QStringLiteral("second.dxf"))), expected);
    }
}

// Entities and layers added take handles no record of the file holds, none of them 0, even
// when the file took the last handle there is.
TEST_F(DxfForeignSaveTest, NewRecordsTakeFreeHandles) {
    auto document = open(fixture(QStringLiteral("a9_handle_max.dxf")));
    ASSERT_TRUE(document);
    document->Layers()->Add(QStringLiteral("NEW"));
    document->ModelSpace()->AddLine({0, 0, 0}, {10, 10, 0});
    const QString saved = save(*document);
    const auto before = recordsOf(fixture(QStringLiteral("a9_handle_max.dxf")));
    const auto after = recordsOf(saved);
    EXPECT_EQ(handledRecordCount(saved), after.size());  // no handle given twice
    EXPECT_EQ(after.count(QStringLiteral("0")), 0U);
    EXPECT_EQ(after.size(), before.size() + 2);
    for (const auto& [handle, record] : before) EXPECT_EQ(after.at(handle).groups, record.groups) << handle.toStdString();
}

// A line added to a release 12 drawing is written as release 12 writes it; every record of the
// file stays as it was (a mesh's counts, a polyline's default widths).
TEST_F(DxfForeignSaveTest, ALineAddedToARelease12DrawingIsWrittenAsRelease12) {
    auto document = open(fixture(QStringLiteral("a10_r12_add.dxf")), true);
    ASSERT_TRUE(document);
    const auto line = document->ModelSpace()->AddLine({0, 0, 0}, {10, 10, 0});
    const QString saved = save(*document);
    EXPECT_EQ(headerValue(saved, "$ACADVER"), QStringLiteral("AC1009"));
    EXPECT_FALSE(bytesOf(saved).contains("THUMBNAILIMAGE"));
    const auto before = recordsOf(fixture(QStringLiteral("a10_r12_add.dxf")));
    const auto after = recordsOf(saved);
    for (const auto& [handle, record] : before) EXPECT_EQ(after.at(handle).groups, record.groups) << handle.toStdString();
    const KeptRecord& added = after.at(line->Handle());
    for (const int code : {100, 330, 370}) EXPECT_TRUE(valuesOf(added, code).empty()) << code;
    EXPECT_EQ(open(saved)->ModelSpace()->Count(), document->ModelSpace()->Count());
}

// A file that gives a coordinate twice is read by its last, and a move sets each; a light
// polyline's vertex without its Y stands at 0 and, moved, gets one.
TEST_F(DxfForeignSaveTest, AMoveSetsEveryCoordinateAReaderCouldTake) {
    const QString path = written(QStringLiteral("careless.dxf"),
                                 "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n30\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nENTITIES\n"
               "  0\nLINE\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n5\n 20\n0\n 30\n0\n"
               " 11\n10\n 21\n0\n 31\n0\n"
               "  0\nLWPOLYLINE\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n2\n 70\n0\n"
               " 10\n0\n 10\n5\n 20\n5\n"
               "  0\nENDSEC\n  0\nEOF\n");
    auto document = open(path);
    ASSERT_TRUE(document);
    for (int i = 0; i < document->ModelSpace()->Count(); ++i) document->ModelSpace()->Item(i)->Move({0, 0, 0}, {1, 2, 0});
    const auto records = recordsOf(save(*document));
    EXPECT_THAT(valuesOf(records.at(QStringLiteral("20")), 20), ::testing::ElementsAre(QStringLiteral("2"), QStringLiteral("2")));
    EXPECT_THAT(valuesOf(records.at(QStringLiteral("21")), 20), ::testing::ElementsAre(QStringLiteral("2"), QStringLiteral("7")));
    EXPECT_THAT(valuesOf(records.at(QStringLiteral("21")), 10), ::testing::ElementsAre(QStringLiteral("1"), QStringLiteral("6")));
}

// Texts that share a handle each keep their contents and their records; the second is saved
// under the handle it was given, which no record of the file holds.
TEST_F(DxfForeignSaveTest, TextsThatShareAHandleAreSavedEachUnderItsOwn) {
    QByteArray content = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n10\n  0\nENDSEC\n"
                         "  0\nSECTION\n  2\nENTITIES\n";
    for (const char* words : {"FIRST", "SECOND", "THIRD"})
        content += QByteArray("  0\nTEXT\n  5\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n"
                              " 40\n2.5\n  1\n") + words + "\n 41\n0.75\n100\nAcDbText\n";
    content += "  0\nTEXT\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n"
               " 40\n2.5\n  1\nOWN\n100\nAcDbText\n  0\nENDSEC\n  0\nEOF\n";
    auto document = open(written(QStringLiteral("shared.dxf"), content));
    ASSERT_TRUE(document);
    const QString saved = save(*document);
    const auto records = recordsOf(saved);
    EXPECT_EQ(handledRecordCount(saved), records.size());  // no handle given twice
    std::multiset<QString> contents;
    for (const auto& [handle, record] : records)
        if (record.type() == QLatin1String("TEXT")) {
            contents.insert(valuesOf(record, 1).at(0));
            // Each keeps its file record, with what the host does not read of it.
            if (handle != QLatin1String("30")) {
                EXPECT_THAT(valuesOf(record, 41), ::testing::Contains(QStringLiteral("0.75"))) << handle.toStdString();
            }
        }
    EXPECT_EQ(contents, (std::multiset<QString>{QStringLiteral("FIRST"), QStringLiteral("SECOND"),
                                                QStringLiteral("THIRD"), QStringLiteral("OWN")}));
    EXPECT_THAT(valuesOf(records.at(QStringLiteral("2F")), 1), ::testing::ElementsAre(QStringLiteral("FIRST")));
    EXPECT_THAT(valuesOf(records.at(QStringLiteral("30")), 1), ::testing::ElementsAre(QStringLiteral("OWN")));
}

// Bytes the file's code page cannot read, which a tool's new letters would join into a
// character, are escaped, and the command line says so.
TEST_F(DxfForeignSaveTest, EscapedBytesAreToldOnTheCommandLine) {
    const QString path = written(QStringLiteral("stray.dxf"),
                                 "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_949\n"
               "  9\n$HANDSEED\n  5\n40\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
               "  0\nTEXT\n  5\n2F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0\n 20\n0\n 30\n0\n"
               " 40\n2.5\n  1\nAB\x81\n100\nAcDbText\n  0\nENDSEC\n  0\nEOF\n");
    auto document = open(path);
    ASSERT_TRUE(document);
    auto text = cad::entityAs<cad::Text>(document->HandleToObject(QStringLiteral("2F")));
    ASSERT_TRUE(text);
    const QString now = text->TextString() + QLatin1Char('A');
    text->setTextString(now);
    const QString saved = save(*document);
    bool told = false;
    for (const auto& record : document->commandRecords())
        told = told || record.text.contains(QStringLiteral("code page cannot read"));
    EXPECT_TRUE(told);
    EXPECT_EQ(contentsAfterReading(saved, QStringLiteral("2F")), now);
}

// A drawing that holds what its file cannot take is not written at all: the user is told, and
// the file keeps what it had.
TEST_F(DxfForeignSaveTest, WhatTheFileCannotHoldIsRefusedBeforeAnythingIsWritten) {
    auto document = open(fixture(QStringLiteral("a10_r12_add.dxf")));
    ASSERT_TRUE(document);
    document->ModelSpace()->AddMText({0, 0, 0}, 10, QStringLiteral("new"));
    const QString path = folder.filePath(QStringLiteral("kept.dxf"));
    QFile::copy(fixture(QStringLiteral("a10_r12_add.dxf")), path);
    try {
        files->saveDrawing(path, *document);
        ADD_FAILURE() << "saved";
    } catch (const cad::Error& error) {
        EXPECT_THAT(error.description().toStdString(), ::testing::HasSubstr("kept.dxf"));
        EXPECT_THAT(error.description().toStdString(), ::testing::HasSubstr("MTEXT"));
    }
    EXPECT_EQ(bytesOf(path), bytesOf(fixture(QStringLiteral("a10_r12_add.dxf"))));
}

}  // namespace
