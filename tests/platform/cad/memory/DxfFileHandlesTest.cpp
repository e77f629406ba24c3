// The handles of a drawing read from a file: each entity keeps the one its file gave it, and
// every handle given anew (a new entity's, or one for an entity whose handle an earlier one
// took) lies above every handle of the file and is none of them. Files other programs wrote:
// handles given twice, the highest handle there is, 16-digit handles, bytes after the end.

#include "platform/cad/Cad.h"
#include "platform/cad/entities/Text.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;

std::uint64_t handleNumber(const QString& handle) {
    bool ok = false;
    const std::uint64_t value = handle.toULongLong(&ok, 16);
    EXPECT_TRUE(ok) << handle.toStdString();
    return value;
}

// An R2000 file: a layer table whose entry has `layerHandle`, the entities, a dictionary.
std::string drawingWithHandles(const std::string& handleSeed, const std::string& layerHandle, const std::string& entities) {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n" + handleSeed +
           "\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n1\n"
           "  0\nLAYER\n  5\n" +
           layerHandle +
           "\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" +
           entities +
           "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n  0\nENDSEC\n  0\nEOF\n";
}

std::string lineRecord(const std::string& handle, int y) {
    const std::string at = std::to_string(y);
    return "  0\nLINE\n  5\n" + handle + "\n  8\n0\n 10\n0\n 20\n" + at + "\n 30\n0\n 11\n5\n 21\n" + at + "\n 31\n0\n";
}

class DxfFileHandlesTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryDocument> open(const char* name, const std::string& content) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        file.close();
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }

    QTemporaryDir folder;
    std::shared_ptr<MemoryHost> host = [] {
        auto made = MemoryHost::create("15.0");
        made->setDrawingFiles(std::make_shared<DxfDrawingFiles>());
        return made;
    }();
};

// A careless writer gave five of 19 texts the handle of an earlier one, and its $HANDSEED lies
// below the handles in use. Each text keeps its contents; each handle stays with the text that
// gave it first, also where the next handle up belongs to another text; the five get handles
// above every handle of the file (the layer's 50 included), each its own.
TEST_F(DxfFileHandlesTest, AHandleGivenTwiceGoesToTheFirstAndTheOthersGetNewOnes) {
    const std::vector<std::string> given{"20", "21", "21", "22", "23", "23", "24", "25", "26", "27",
                                         "27", "27", "28", "29", "2A", "2B", "2B", "2C", "2D"};
    std::string entities;
    for (std::size_t i = 0; i < given.size(); ++i)
        entities += "  0\nTEXT\n  5\n" + given[i] + "\n  8\n0\n 10\n0\n 20\n" + std::to_string(i * 10) +
                    "\n 30\n0\n 40\n2.5\n  1\nT" + std::to_string(i) + "\n";
    auto doc = open("shared.dxf", drawingWithHandles("10", "50", entities));
    ASSERT_TRUE(doc);
    const auto texts = doc->modelSpaceEntities();
    ASSERT_EQ(texts.size(), given.size());

    std::set<QString> contents, handles;
    std::set<std::string> firstSeen;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto text = std::dynamic_pointer_cast<cad::Text>(texts[i]);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->TextString(), QStringLiteral("T%1").arg(i));
        contents.insert(text->TextString());
        handles.insert(texts[i]->Handle());
        if (firstSeen.insert(given[i]).second) {
            EXPECT_EQ(texts[i]->Handle().toStdString(), given[i]) << "T" << i;
        } else {
            EXPECT_GT(handleNumber(texts[i]->Handle()), 0x50u) << "T" << i;
        }
        EXPECT_EQ(doc->HandleToObject(texts[i]->Handle()), texts[i]);
    }
    EXPECT_EQ(contents.size(), given.size());
    EXPECT_EQ(handles.size(), given.size());
    bool noticed = false;
    for (const auto& record : doc->commandRecords())
        noticed = noticed || record.text == cad::memory::sharedHandlesNotice(5);
    EXPECT_TRUE(noticed);

    const auto added = doc->ModelSpace()->AddLine({0, 0, 0}, {1, 1, 0});
    EXPECT_GT(handleNumber(added->Handle()), 0x50u);
    EXPECT_EQ(handles.count(added->Handle()), 0u);
}

// New entities get handles above every handle of the file, also where those are far apart
// (16 digits) or are the highest there is: then counting on would give 0, which names no
// object, and handles in use; the lowest free ones are given instead.
TEST_F(DxfFileHandlesTest, NewEntitiesGetHandlesNoRecordOfTheFileHas) {
    struct Case {
        const char* name;  // also the file's
        std::vector<std::string> handles;  // of the file's lines
        std::string layer;                 // the layer entry's handle
        std::pair<std::uint64_t, std::uint64_t> added;
    };
    const Case cases[] = {
        {"plain.dxf", {"20", "21"}, "30", {0x31, 0x32}},
        {"sixteen-digits.dxf", {"100000000000002F", "1000000000000030"}, "1F", {0x1000000000000031u, 0x1000000000000032u}},
        {"highest.dxf", {"1", "FFFFFFFFFFFFFFFF", "20"}, "4", {0x3, 0x5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string entities;
        for (std::size_t i = 0; i < c.handles.size(); ++i) entities += lineRecord(c.handles[i], static_cast<int>(i));
        auto doc = open(c.name, drawingWithHandles("10", c.layer, entities));
        ASSERT_TRUE(doc);
        const auto lines = doc->modelSpaceEntities();
        ASSERT_EQ(lines.size(), c.handles.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->Handle().toStdString(), c.handles[i]);
            EXPECT_EQ(doc->HandleToObject(lines[i]->Handle()), lines[i]);
        }
        const auto first = doc->ModelSpace()->AddLine({0, 9, 0}, {5, 9, 0});
        const auto second = doc->ModelSpace()->AddLine({0, 8, 0}, {5, 8, 0});
        EXPECT_EQ(handleNumber(first->Handle()), c.added.first);
        EXPECT_EQ(handleNumber(second->Handle()), c.added.second);
        EXPECT_EQ(doc->HandleToObject(first->Handle()), first);
        EXPECT_EQ(doc->HandleToObject(second->Handle()), second);
    }
}

// DOS-era writers leave an end-of-file byte, or words, after the end marker: the drawing opens
// as the reader has it, and nothing after the marker is read.
TEST_F(DxfFileHandlesTest, WhatFollowsTheEndMarkerIsNotRead) {
    const std::string drawing =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n  0\nEOF\n";
    const std::pair<const char*, std::string> cases[] = {
        {"ctrlz.dxf", drawing + "\x1A"},
        {"words.dxf", drawing + "trailing words\n"},
        {"groups.dxf", drawing + "  5\nnot a handle\n999\n"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        std::shared_ptr<MemoryDocument> doc;
        EXPECT_NO_THROW(doc = open(name, content));
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->modelSpaceEntities().size(), 1u);
    }
}

}  // namespace
