// A drawing read from a file and saved: the file's records, with what the host changed put in.

#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "KeptRecordsOf.h"
#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <map>

namespace {

using cad::memory::DxfDrawingFiles;
using cad::memory::MemoryDocument;
using cad::memory::MemoryHost;
using cad::dxf::DxfGroup;
using cad::dxf::KeptRecord;

QString keepFixture(const char* name) {
    return QStringLiteral(TOLVANE_SOURCE_DIR "/tests/interop/keep/") + QLatin1String(name);
}

using testsupport::recordsOf;
using testsupport::valuesOf;

class DxfKeptSaveTest : public ::testing::Test {
protected:
    std::shared_ptr<MemoryDocument> open(const QString& path) {
        host = MemoryHost::create("15.0");
        files = std::make_shared<DxfDrawingFiles>();
        host->setDrawingFiles(files);
        return std::dynamic_pointer_cast<MemoryDocument>(host->Documents()->Open(path));
    }
    QString save(MemoryDocument& document) {
        const QString path = folder.filePath(QStringLiteral("saved.dxf"));
        files->saveDrawing(path, document);
        return path;
    }

    QTemporaryDir folder;
    std::shared_ptr<MemoryHost> host;
    std::shared_ptr<DxfDrawingFiles> files;
};

// A save with no change writes every record the file had, with every group as it was.
TEST_F(DxfKeptSaveTest, APlainSaveWritesEveryRecordAsTheFileHadIt) {
    const QString drawOrder = QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/view/drawings/sortents_draw_order.dxf");
    for (const QString& name : {keepFixture("s2_mtext_direction_height_mask.dxf"), keepFixture("h_handles_64bit.dxf"),
                                keepFixture("s6_polymesh_smooth_r12.dxf"), keepFixture("s8_mtext_stacked_fraction.dxf"),
                                drawOrder}) {
        SCOPED_TRACE(name.toStdString());
        auto document = open(name);
        ASSERT_TRUE(document);
        const auto before = recordsOf(name);
        const auto after = recordsOf(save(*document));
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [handle, record] : before) {
            const auto saved = after.find(handle);
            ASSERT_NE(saved, after.end()) << handle.toStdString();
            EXPECT_EQ(saved->second.groups, record.groups) << handle.toStdString();
        }
    }
}

// A tool that rewrites a text's contents changes its contents alone: what the host does not
// model of the text (drawing direction, defined height, background mask) stays.
TEST_F(DxfKeptSaveTest, NewContentsKeepEveryOtherGroupOfTheText) {
    auto document = open(keepFixture("s2_mtext_direction_height_mask.dxf"));
    ASSERT_TRUE(document);
    auto text = cad::entityAs<cad::MText>(document->HandleToObject(QStringLiteral("8A")));
    ASSERT_TRUE(text);
    text->setTextString(QStringLiteral("New text\\Pthird line"));
    const KeptRecord before = recordsOf(keepFixture("s2_mtext_direction_height_mask.dxf")).at(QStringLiteral("8A"));
    const KeptRecord after = recordsOf(save(*document)).at(QStringLiteral("8A"));
    EXPECT_THAT(valuesOf(after, 1), ::testing::ElementsAre(QStringLiteral("New text\\Pthird line")));
    for (const int code : {46, 72, 90, 63, 421, 441, 45, 10, 40, 41, 71})
        EXPECT_EQ(valuesOf(after, code), valuesOf(before, code)) << code;
    EXPECT_EQ(after.groups.size(), before.groups.size());
}

// An attribute's new value goes into its record; its lock position stays.
TEST_F(DxfKeptSaveTest, AnAttributesNewValueKeepsItsLockPosition) {
    auto document = open(keepFixture("s4_attrib_lock_position.dxf"));
    ASSERT_TRUE(document);
    auto reference = cad::entityAs<cad::BlockReference>(document->HandleToObject(QStringLiteral("8F")));
    ASSERT_TRUE(reference);
    auto attributes = reference->GetAttributes();
    ASSERT_EQ(attributes.size(), 1U);
    attributes[0]->setTextString(QStringLiteral("B-7"));
    const auto before = recordsOf(keepFixture("s4_attrib_lock_position.dxf"));
    const auto after = recordsOf(save(*document));
    const KeptRecord& attribute = after.at(attributes[0]->Handle());
    EXPECT_THAT(valuesOf(attribute, 1), ::testing::ElementsAre(QStringLiteral("B-7")));
    EXPECT_EQ(valuesOf(attribute, 280), valuesOf(before.at(attributes[0]->Handle()), 280));
    EXPECT_EQ(valuesOf(attribute, 71), valuesOf(before.at(attributes[0]->Handle()), 71));
    EXPECT_EQ(after.at(QStringLiteral("8F")).groups, before.at(QStringLiteral("8F")).groups);
}

// Handles far above the others (16 digits) stay the entities'; a new entity takes none that the
// file's tables or objects hold.
TEST_F(DxfKeptSaveTest, FarHandlesStayAndNewOnesAvoidTheFilesRecords) {
    auto document = open(keepFixture("h_handles_64bit.dxf"));
    ASSERT_TRUE(document);
    const auto before = recordsOf(keepFixture("h_handles_64bit.dxf"));
    for (const auto& [handle, record] : before) {
        if (record.type() == QLatin1String("LINE") || record.type() == QLatin1String("TEXT")) {
            EXPECT_TRUE(document->HandleToObject(handle)) << handle.toStdString();
        }
    }
    auto line = document->ModelSpace()->AddLine({0.0, 0.0, 0.0}, {1.0, 1.0, 0.0});
    EXPECT_EQ(before.count(line->Handle()), 0U) << line->Handle().toStdString();
    const auto after = recordsOf(save(*document));
    EXPECT_EQ(after.at(line->Handle()).type(), QStringLiteral("LINE"));
    for (const auto& [handle, record] : before) EXPECT_EQ(after.count(handle), 1U) << handle.toStdString();
}

}  // namespace

namespace {

// Multileaders, underlays and arc dimensions move and turn; a kind whose values cannot follow
// refuses, naming itself and its handle in plain English.
TEST_F(DxfKeptSaveTest, KindsThatCannotFollowARefusalNameThemselves) {
    auto drawing = open(keepFixture("f6_multileader_underlay_arcdim.dxf"));
    ASSERT_TRUE(drawing);
    for (const char* handle : {"8A", "8D", "8E"}) {
        auto entity = drawing->HandleToObject(QLatin1String(handle));
        ASSERT_TRUE(entity) << handle;
        EXPECT_NO_THROW(entity->Move({0, 0, 0}, {1, 2, 0})) << handle;
        EXPECT_NO_THROW(entity->Rotate({0, 0, 0}, 0.5)) << handle;
    }
    auto solids = open(keepFixture("s7_object_links.dxf"));
    ASSERT_TRUE(solids);
    auto solid = solids->HandleToObject(QStringLiteral("8D"));
    ASSERT_TRUE(solid);
    try {
        solid->Move({0, 0, 0}, {1, 2, 0});
        ADD_FAILURE() << "a 3D solid moved";
    } catch (const cad::Error& error) {
        EXPECT_EQ(error.description(), QStringLiteral("A 3DSOLID (handle 8D) cannot be moved"));
    }
}

}  // namespace

namespace {

// An attribute's own subclass repeats codes of the text's with meanings of its own (a later
// release's 71 there): the text keeps its generation flags as its own part gave them.
TEST(DxfAttributeReading, TheAttributesOwnCodesAreNotTheTexts) {
    const cad::dxf::DxfDrawing drawing = cad::dxf::readDxf(keepFixture("s4_attrib_lock_position.dxf"));
    const cad::dxf::DxfInsert* insert = nullptr;
    for (const auto& entity : drawing.entities)
        if (const auto* found = std::get_if<cad::dxf::DxfInsert>(&entity.geometry)) insert = found;
    ASSERT_TRUE(insert);
    ASSERT_EQ(insert->attributes.size(), 1U);
    EXPECT_EQ(insert->attributes[0].generationFlags, 0);
    EXPECT_EQ(insert->attributes[0].tag, QStringLiteral("NO"));
    EXPECT_EQ(insert->attributes[0].text, QStringLiteral("A-12"));
}

}  // namespace

namespace {

// Every handle a record of the saved file points at (owner, reactors, entries) is there.
std::vector<QString> danglingPointers(const std::map<QString, KeptRecord>& records) {
    std::vector<QString> dangling;
    for (const auto& [handle, record] : records)
        for (std::size_t i = 1; i < record.groups.size(); ++i) {
            const int code = record.groups[i].code;
            if (code != 330 && (code < 331 || code > 369) && code != 1005) continue;
            const QString target = cad::dxf::normalizedHandle(cad::dxf::bytesOf(record.groups[i].value));
            if (!target.isEmpty() && target != QLatin1String("0") && !records.count(target))
                dangling.push_back(handle + QLatin1Char('>') + target);
        }
    return dangling;
}

// An erased entity takes along what only it owned (an image's reactor) and leaves no pointer
// at itself (a draw order entry, a reactor list).
TEST_F(DxfKeptSaveTest, AnErasedEntityLeavesNoPointerAtItself) {
    struct Case {
        QString path;
        QString erased;
    };
    const Case cases[] = {
        {QStringLiteral(TOLVANE_SOURCE_DIR "/tests/platform/cad/view/drawings/sortents_draw_order.dxf"),
         QStringLiteral("8F")},
        {QStringLiteral(TOLVANE_SOURCE_DIR "/tests/interop/edit/image_in_model.dxf"), QStringLiteral("32")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto document = open(c.path);
        ASSERT_TRUE(document);
        EXPECT_TRUE(danglingPointers(recordsOf(c.path)).empty());
        auto entity = document->HandleToObject(c.erased);
        ASSERT_TRUE(entity);
        entity->Erase();
        const auto after = recordsOf(save(*document));
        EXPECT_EQ(after.count(c.erased), 0U);
        EXPECT_THAT(danglingPointers(after), ::testing::IsEmpty());
    }
}

}  // namespace

namespace {

// An entity whose records change in number (a vertex of an old-style polyline added) is written
// in the host's form, in the space it stands in.
TEST_F(DxfKeptSaveTest, AReshapedEntityStaysInItsSpace) {
    cad::dxf::DxfDrawing drawing;
    for (const bool paper : {false, true}) {
        cad::dxf::DxfPolyline polyline;
        polyline.vertices = {cad::dxf::DxfVertex{{0, 0, 0}}, cad::dxf::DxfVertex{{10, 0, 0}}};
        cad::dxf::DxfEntity entity{{}, polyline};
        entity.common.paperSpace = paper;
        drawing.entities.push_back(entity);
    }
    const QString path = folder.filePath(QStringLiteral("spaces.dxf"));
    cad::dxf::writeDxf(path, drawing);
    auto document = open(path);
    ASSERT_TRUE(document);
    std::vector<QString> handles;
    for (const auto& space : {document->ModelSpace(), document->PaperSpace()}) {
        ASSERT_EQ(space->Count(), 1);
        auto polyline = cad::entityAs<cad::Polyline>(space->Item(0));
        ASSERT_TRUE(polyline);
        polyline->setCoordinates({0, 0, 0, 10, 0, 0, 10, 10, 0});
        handles.push_back(polyline->Handle());
    }
    const QString saved = save(*document);
    const auto after = recordsOf(saved);
    EXPECT_THAT(valuesOf(after.at(handles[0]), 67), ::testing::AnyOf(::testing::IsEmpty(),
                                                                     ::testing::ElementsAre(QStringLiteral("0"))));
    EXPECT_THAT(valuesOf(after.at(handles[1]), 67), ::testing::ElementsAre(QStringLiteral("1")));
    auto again = open(saved);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ModelSpace()->Count(), 1);
    EXPECT_EQ(again->PaperSpace()->Count(), 1);
}

}  // namespace
