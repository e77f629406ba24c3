// Every record of a saved file has its groups in the order the DXF format gives them, as
// other readers require: extended data last, a layout's block record among its own values.

#include "DxfTestDrawings.h"

#include "platform/cad/Block.h"
#include "platform/cad/Cad.h"
#include "platform/cad/memory/DxfDocument.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/dxf/DxfReader.h"
#include "platform/cad/memory/dxf/DxfWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace cad::dxf;
using dxftest::Group;
using dxftest::groupsOf;

namespace {

QString drawingFixture(const char* name) {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/platform/cad/memory/dxf/drawings/") + QString::fromUtf8(name);
}

std::string fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The records of the content, each its groups from the "0" group on.
std::vector<std::vector<Group>> recordsOf(const std::string& content) {
    std::vector<std::vector<Group>> records;
    for (const auto& group : groupsOf(content)) {
        if (group.code == 0 || records.empty()) records.emplace_back();
        records.back().push_back(group);
    }
    return records;
}

std::string valueAfter(const std::vector<Group>& record, int code) {
    for (const auto& group : record)
        if (group.code == code) return group.value;
    return {};
}

// Groups whose order among themselves the format fixes, by record kind: where present, they
// come in this order.
const std::map<std::string, std::vector<int>> kGroupOrder = {
    {"TEXT", {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210, 73}},
    {"MTEXT", {10, 40, 41, 71, 72, 1, 7, 210, 11, 73, 44}},
    {"INSERT", {66, 2, 10, 41, 42, 43, 50, 70, 71, 44, 45, 210}},
    {"DIMENSION", {2, 10, 11, 70, 71, 42, 1, 53, 210, 3}},
    {"LWPOLYLINE", {90, 70, 43, 38, 39, 10, 210}},
    {"HATCH", {10, 210, 2, 70, 71, 91, 75, 76, 98}},
    {"ELLIPSE", {10, 11, 210, 40, 41, 42}},
};

// What the format asks of every record of a saved file; each fault as a line.
std::vector<std::string> orderFaults(const std::string& content) {
    std::vector<std::string> faults;
    std::map<std::string, std::string> layoutOfRecord;  // block record handle: its 340
    std::vector<std::pair<std::string, std::string>> layoutRecords;  // layout handle: its block record
    const bool release2000 = content.find("$ACADVER\n  1\nAC1015") != std::string::npos;
    for (const auto& record : recordsOf(content)) {
        const std::string& type = record.front().value;
        const std::string handle = valueAfter(record, 5);
        bool inExtendedData = false;
        for (const auto& group : record) {
            if (group.code == 1001) inExtendedData = true;
            if (inExtendedData && group.code < 1000)
                faults.push_back(type + " " + handle + ": group " + std::to_string(group.code) + " after extended data");
        }
        if (const auto order = kGroupOrder.find(type); order != kGroupOrder.end()) {
            std::size_t last = 0;
            for (const int code : order->second) {
                const auto at = std::find_if(record.begin(), record.end(), [code](const Group& g) { return g.code == code; });
                if (at == record.end()) continue;
                const auto place = static_cast<std::size_t>(at - record.begin());
                if (place < last)
                    faults.push_back(type + " " + handle + ": group " + std::to_string(code) + " out of order");
                last = std::max(last, place);
            }
        }
        if (type == "BLOCK_RECORD") layoutOfRecord[handle] = valueAfter(record, 340);
        if (type == "BLOCK_RECORD" && release2000) {
            // After its class marker: the name, then the layout, and nothing else of this release
            // (a drawing of a later release keeps the groups its file gave).
            auto marker = std::find_if(record.begin(), record.end(), [](const Group& g) {
                return g.code == 100 && g.value == "AcDbBlockTableRecord";
            });
            std::vector<int> codes;
            for (auto g = marker + 1; g < record.end() && g->code < 1000; ++g) codes.push_back(g->code);
            if (codes != std::vector<int>{2} && codes != std::vector<int>{2, 340})
                faults.push_back("BLOCK_RECORD " + handle + ": groups other than its name and layout");
        }
        if (type == "LAYOUT") {
            // The second owner-like pointer, after AcDbLayout, is the block record.
            bool inLayout = false;
            std::string blockRecord;
            for (const auto& group : record) {
                if (group.code == 100) inLayout = group.value == "AcDbLayout";
                if (inLayout && group.code == 330) blockRecord = group.value;
            }
            if (blockRecord.empty()) faults.push_back("LAYOUT " + handle + ": no block record among its values");
            layoutRecords.emplace_back(handle, blockRecord);
        }
    }
    for (const auto& [layout, record] : layoutRecords)
        if (!record.empty() && layoutOfRecord[record] != layout)
            faults.push_back("LAYOUT " + layout + ": its block record does not point back at it");
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

class DxfGroupOrderTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

// Layouts made by CAD programs carry extended data; the block record is among the layout's
// values, before it, and the extended data itself survives.
TEST_F(DxfGroupOrderTest, LayoutWithExtendedDataKeepsItLastAndItsBlockRecordBefore) {
    const DxfDrawing read = readDxf(drawingFixture("layout_xdata.dxf"));
    const std::string saved = writeDxfData(read);
    EXPECT_EQ(joined(orderFaults(saved)), "");
    int layoutsWithExtendedData = 0;
    for (const auto& record : recordsOf(saved))
        if (record.front().value == "LAYOUT" && valueAfter(record, 1001) == "ACAD_PSEXT") ++layoutsWithExtendedData;
    EXPECT_GE(layoutsWithExtendedData, 1);
    EXPECT_EQ(readDxfData(saved, QStringLiteral("again.dxf")).layouts.size(), read.layouts.size());
}

// The same through the host, as a user saves: opened, changed through the automation
// interface and saved whole; and every kind of record the writer makes.
TEST_F(DxfGroupOrderTest, EveryRecordOfAHostSaveIsInOrder) {
    struct Case {
        const char* name;
        std::function<std::string()> save;
    };
    const std::vector<Case> cases = {
        {"layout fixture saved by the host",
         [this] {
             auto host = cad::memory::MemoryHost::create("15.0");
             auto files = std::make_shared<cad::memory::DxfDrawingFiles>();
             host->setDrawingFiles(files);
             auto document = std::dynamic_pointer_cast<cad::memory::MemoryDocument>(
                 host->Documents()->Open(drawingFixture("layout_xdata.dxf")));
             auto space = document->ModelSpace();
             for (int i = 0; i < space->Count(); ++i) space->Item(i)->setColor(3);
             files->saveDrawing(path("host.dxf"), *document);
             return fileText(path("host.dxf"));
         }},
        {"every kind of entity and table entry", [] { return writeDxfData(dxftest::everyKindDrawing()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = c.save();
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(joined(orderFaults(saved)), "");
    }
}

}  // namespace
