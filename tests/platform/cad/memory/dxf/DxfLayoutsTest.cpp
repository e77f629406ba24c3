// What a drawing holds besides model space (paper-space layouts, table entries with their
// values, objects that entities point at) comes back from a save, and the saved file's
// owners and handles are consistent.

#include "DxfTestDrawings.h"

#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

using namespace cad;
using namespace cad::dxf;
using dxftest::groupsOf;

namespace {

// A drawing as a later release writes it: two paper-space layouts (the second one's
// entities in its own block), a viewport, a dimension style with values, a header
// variable the host does not use, and an IMAGE with its IMAGEDEF.
const std::string kLayoutDrawing =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  9\n$DIMTXT\n 40\n3.5\n"
    "  9\n$EXTMIN\n 10\n-1.0\n 20\n-2.0\n 30\n0.0\n  9\n$HANDSEED\n  5\n400\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nCLASSES\n  0\nCLASS\n  1\nIMAGEDEF\n  2\nAcDbRasterImageDef\n  3\nISM\n 90\n0\n"
    " 91\n1\n280\n0\n281\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nSTYLE\n  5\n3\n 70\n1\n  0\nSTYLE\n  5\n11\n330\n3\n  2\nDIMTEXT\n 70\n0\n 40\n0.0\n"
    " 41\n1.0\n  3\nromans.shx\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nDIMSTYLE\n  5\nA\n 70\n1\n  0\nDIMSTYLE\n105\n27\n330\nA\n100\nAcDbSymbolTableRecord\n"
    "100\nAcDbDimStyleTableRecord\n  2\nISO-25\n 70\n0\n 40\n100.0\n 41\n2.5\n140\n3.5\n340\n11\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n 70\n3\n"
    "  0\nBLOCK_RECORD\n  5\n1F\n  2\n*Model_Space\n340\n22\n"
    "  0\nBLOCK_RECORD\n  5\n1B\n  2\n*Paper_Space\n340\n1E\n"
    "  0\nBLOCK_RECORD\n  5\n23\n  2\n*Paper_Space0\n340\n26\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  5\n20\n330\n1F\n  8\n0\n  2\n*Model_Space\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nENDBLK\n  5\n21\n330\n1F\n  8\n0\n"
    "  0\nBLOCK\n  5\n1C\n330\n1B\n 67\n1\n  8\n0\n  2\n*Paper_Space\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nENDBLK\n  5\n1D\n330\n1B\n 67\n1\n  8\n0\n"
    "  0\nBLOCK\n  5\n24\n330\n23\n 67\n1\n  8\n0\n  2\n*Paper_Space0\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
    "  0\nTEXT\n  5\n90\n330\n23\n 67\n1\n  8\n0\n 10\n5.0\n 20\n5.0\n 30\n0.0\n 40\n2.5\n  1\nSHEET 2\n"
    "  0\nENDBLK\n  5\n25\n330\n23\n 67\n1\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n80\n330\n1F\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n0\n 31\n0\n"
    "  0\nTEXT\n  5\n81\n330\n1B\n 67\n1\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n2.5\n  1\nTITLE\n"
    "  0\nVIEWPORT\n  5\n82\n330\n1B\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbViewport\n"
    " 10\n100.0\n 20\n100.0\n 30\n0.0\n 40\n150.0\n 41\n100.0\n 69\n2\n"
    "  0\nIMAGE\n  5\n83\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbRasterImage\n 90\n0\n"
    " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n 12\n0.0\n 22\n1.0\n 32\n0.0\n"
    " 13\n640.0\n 23\n480.0\n340\n300\n360\n301\n 70\n7\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n"
    "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nACAD_IMAGE_DICT\n350\n2FF\n"
    "  3\nACAD_LAYOUT\n350\n1A\n  3\nNOTES\n350\n500\n"
    "  0\nDICTIONARY\n  5\n1A\n330\nC\n100\nAcDbDictionary\n  3\nLayout1\n350\n1E\n  3\nModel\n350\n22\n"
    "  3\nSheet 2\n350\n26\n"
    "  0\nDICTIONARY\n  5\n2FF\n330\nC\n100\nAcDbDictionary\n  3\nPLAN\n350\n300\n"
    "  0\nIMAGEDEF\n  5\n300\n102\n{ACAD_REACTORS\n330\n2FF\n102\n}\n330\n2FF\n100\nAcDbRasterImageDef\n"
    " 90\n0\n  1\nplan.png\n 10\n640.0\n 20\n480.0\n 11\n1.0\n 21\n1.0\n280\n1\n281\n0\n"
    "  0\nXRECORD\n  5\n500\n330\nC\n100\nAcDbXrecord\n  1\nnote\n"
    "  0\nLAYOUT\n  5\n22\n330\n1A\n100\nAcDbPlotSettings\n  1\n\n 70\n1024\n100\nAcDbLayout\n  1\nModel\n"
    " 70\n1\n 71\n0\n330\n1F\n"
    "  0\nLAYOUT\n  5\n1E\n330\n1A\n100\nAcDbPlotSettings\n  1\n\n 70\n688\n100\nAcDbLayout\n  1\nLayout1\n"
    " 70\n1\n 71\n1\n 11\n594.0\n 21\n420.0\n330\n1B\n"
    "  0\nLAYOUT\n  5\n26\n330\n1A\n100\nAcDbPlotSettings\n  1\n\n 70\n688\n100\nAcDbLayout\n  1\nSheet 2\n"
    " 70\n1\n 71\n2\n330\n23\n"
    "  0\nENDSEC\n  0\nEOF\n";

const DxfLayout* layoutNamed(const DxfDrawing& drawing, const char* name) {
    for (const auto& layout : drawing.layouts)
        if (layout.name == QLatin1String(name)) return &layout;
    return nullptr;
}

QString textOf(const DxfEntity& entity) {
    const auto* text = std::get_if<DxfText>(&entity.geometry);
    return text ? text->text : QString();
}

// The value of `code` in the group run of `variable` in the HEADER section.
QString headerValue(const std::string& content, const char* variable, int code) {
    const auto groups = groupsOf(content);
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 9 && groups[i].value == variable)
            for (std::size_t k = i + 1; k < groups.size() && groups[k].code != 9 && groups[k].code != 0; ++k)
                if (groups[k].code == code) return QString::fromStdString(groups[k].value);
    return {};
}

class DxfLayoutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        read = readDxfData(kLayoutDrawing, QStringLiteral("layouts.dxf"));
        saved = writeDxfData(read);
        again = readDxfData(saved, QStringLiteral("saved.dxf"));
    }
    DxfDrawing read;
    std::string saved;
    DxfDrawing again;
};

TEST_F(DxfLayoutsTest, EveryLayoutComesBackWithItsEntities) {
    for (const DxfDrawing* d : {&read, &again}) {
        ASSERT_EQ(d->layouts.size(), 3u);
        EXPECT_EQ(d->layouts[0].name, QStringLiteral("Model"));
        EXPECT_EQ(d->layouts[1].name, QStringLiteral("Layout1"));
        EXPECT_EQ(d->layouts[2].name, QStringLiteral("Sheet 2"));
        const DxfLayout* second = layoutNamed(*d, "Sheet 2");
        ASSERT_EQ(second->entities.size(), 1u);
        EXPECT_EQ(textOf(second->entities[0]), QStringLiteral("SHEET 2"));
        std::vector<QString> paper;
        int model = 0;
        for (const auto& entity : d->entities) {
            if (entity.common.paperSpace)
                paper.push_back(entity.typeName());
            else
                ++model;
        }
        EXPECT_EQ(model, 2);  // the line and the image
        EXPECT_EQ(paper, (std::vector<QString>{QStringLiteral("TEXT"), QStringLiteral("VIEWPORT")}));
    }
    // The layout's own values (its sheet size) are kept.
    const DxfLayout* first = layoutNamed(again, "Layout1");
    bool sheet = false;
    for (const auto& group : first->settings) sheet = sheet || (group.code == 11 && group.value == "594.0");
    EXPECT_TRUE(sheet);
}

TEST_F(DxfLayoutsTest, TableEntriesAndHeaderVariablesKeepTheirValues) {
    EXPECT_EQ(headerValue(saved, "$DIMTXT", 40), QStringLiteral("3.5"));
    EXPECT_EQ(headerValue(saved, "$EXTMIN", 20), QStringLiteral("-2.0"));
    const DxfTable* styles = nullptr;
    for (const auto& table : again.tables)
        if (table.type == QLatin1String("DIMSTYLE")) styles = &table;
    ASSERT_NE(styles, nullptr);
    const auto iso = std::find_if(styles->entries.begin(), styles->entries.end(),
                                  [](const DxfTableEntry& e) { return e.name == QLatin1String("ISO-25"); });
    ASSERT_NE(iso, styles->entries.end());
    std::map<int, QString> values;
    for (const auto& group : iso->groups) values[group.code] = group.value;
    EXPECT_EQ(values[40], QStringLiteral("100.0"));
    EXPECT_EQ(values[41], QStringLiteral("2.5"));
    EXPECT_EQ(values[140], QStringLiteral("3.5"));
    EXPECT_EQ(values[340], QStringLiteral("DIMTEXT"));  // its text style, found again by name
}

TEST_F(DxfLayoutsTest, AnImageKeepsItsDefinition) {
    ASSERT_EQ(again.objects.size(), 1u);
    const DxfObject& definition = again.objects[0];
    EXPECT_EQ(definition.type, QStringLiteral("IMAGEDEF"));
    EXPECT_EQ(definition.dictionary, QStringLiteral("ACAD_IMAGE_DICT"));
    EXPECT_EQ(definition.entryName, QStringLiteral("PLAN"));
    bool file = false;
    for (const auto& group : definition.groups) file = file || (group.code == 1 && group.value == "plan.png");
    EXPECT_TRUE(file);
    // The image points at the definition's new handle.
    for (const auto& entity : again.entities) {
        if (entity.typeName() != QLatin1String("IMAGE")) continue;
        QString pointer;
        for (const auto& group : std::get<DxfUnknown>(entity.geometry).groups)
            if (group.code == 340) pointer = group.value;
        EXPECT_EQ(normalizedHandle(pointer.toStdString()), definition.handle);
    }
}

TEST_F(DxfLayoutsTest, WhatCannotBeSavedIsNamed) {
    EXPECT_EQ(unsavedParts(read), (std::vector<QString>{QStringLiteral("1 XRECORD object")}));
    // An image whose definition is gone: its link is named.
    DxfDrawing dangling = again;
    dangling.objects.clear();
    const auto parts = unsavedParts(dangling);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].contains(QStringLiteral("1 link"))) << parts[0].toStdString();
}

// Every handle once; every owner (330) and pointer (340, 350) names a record of the file;
// entities are owned by the block record of their space, dictionaries and layouts by their
// dictionaries.
TEST_F(DxfLayoutsTest, SavedFileHasConsistentOwnersAndHandles) {
    struct Record {
        std::string type;
        std::string handle;
        std::vector<std::pair<int, std::string>> pointers;
        std::string name;
        bool paper = false;
    };
    std::vector<Record> records;
    for (const auto& group : groupsOf(saved)) {
        if (group.code == 0) {
            records.push_back({group.value, {}, {}, {}, false});
            continue;
        }
        if (records.empty()) continue;
        Record& r = records.back();
        if (group.code == 5 || group.code == 105) r.handle = group.value;
        if (group.code == 330 || group.code == 340 || group.code == 350)
            r.pointers.push_back({group.code, group.value});
        if (group.code == 2 && r.name.empty()) r.name = group.value;
        if (group.code == 67) r.paper = group.value == "1";
    }
    std::map<std::string, const Record*> byHandle;
    for (const auto& r : records) {
        if (r.handle.empty()) continue;
        EXPECT_TRUE(byHandle.emplace(r.handle, &r).second) << "handle " << r.handle << " twice";
    }
    std::map<std::string, std::string> blockRecordOf;  // name: handle
    for (const auto& r : records)
        if (r.type == "BLOCK_RECORD") blockRecordOf[r.name] = r.handle;
    for (const auto& r : records) {
        for (const auto& [code, target] : r.pointers) {
            if (target == "0") continue;
            EXPECT_TRUE(byHandle.count(target)) << r.type << " " << r.handle << " points with " << code << " at "
                                                << target << ", which is not in the file";
        }
        std::string owner;
        if (r.type == "LINE" || r.type == "IMAGE") owner = blockRecordOf["*Model_Space"];
        if (r.type == "VIEWPORT") owner = blockRecordOf["*Paper_Space"];
        EXPECT_TRUE(owner.empty() || r.pointers.front().second == owner) << r.type << " owned by the wrong record";
        if (r.type == "LAYOUT") {
            ASSERT_FALSE(r.pointers.empty());
            EXPECT_EQ(byHandle.at(r.pointers.front().second)->type, "DICTIONARY");
            EXPECT_EQ(byHandle.at(r.pointers.back().second)->type, "BLOCK_RECORD");
        }
    }
    // Each layout block record points at its layout, and the layout back at it.
    for (const char* space : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        const Record* record = byHandle.at(blockRecordOf.at(space));
        ASSERT_EQ(record->pointers.size(), 2u) << space;
        const Record* layout = byHandle.at(record->pointers[1].second);
        EXPECT_EQ(layout->type, "LAYOUT");
        EXPECT_EQ(layout->pointers.back().second, record->handle);
    }
}

}  // namespace

// A handle reads as its hexadecimal value whatever case the file writes it in; zero, a number
// past 64 bits and anything but a number read as none, and a handle with blanks around it as
// the general conversion reads it.
TEST(DxfHandleValue, ReadsHexadecimalAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    const Case cases[] = {
        {"1F", 0x1F},
        {"1f", 0x1F},
        {"00A0", 0xA0},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"10000000000000000", std::nullopt},
        {"G1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(handleValue(QString::fromLatin1(c.text)), c.value) << c.text;
    for (const char* padded : {" 1F", "1F ", "+1F"}) {
        const QString text = QString::fromLatin1(padded);
        bool ok = false;
        const std::uint64_t general = text.toULongLong(&ok, 16);
        EXPECT_EQ(handleValue(text), ok && general != 0 ? std::optional(general) : std::nullopt) << padded;
    }
}
