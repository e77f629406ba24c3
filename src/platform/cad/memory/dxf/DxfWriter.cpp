#include "platform/cad/memory/dxf/DxfWriter.h"

#include "platform/cad/memory/dxf/DxfEntityWriter.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfLayouts.h"
#include "platform/cad/memory/dxf/DxfNames.h"
#include "platform/cad/memory/dxf/DxfOutput.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <set>

namespace cad::dxf {

namespace {

// Handles above this are numbered anew, so that every handle of the file stays well inside
// what 32-bit readers take.
constexpr std::uint64_t kLargestKeptHandle = 0x70000000;

struct HandlePlan {
    bool keep = true;
    std::uint64_t base = 0;  // frame handles start here
};

// The highest handle the entities keep.
class HandleSurvey {
public:
    void add(const DxfCommon& common) {
        if (const auto value = handleValue(common.handle)) highest = std::max(highest, *value);
    }
    void add(const DxfEntity& entity) {
        add(entity.common);
        if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry))
            for (const auto& attribute : insert->attributes) add(attribute.common);
    }
    void add(const std::vector<DxfEntity>& entities) {
        for (const auto& entity : entities) add(entity);
    }

    std::uint64_t highest = 0;
};

HandlePlan planHandles(const DxfDrawing& drawing) {
    HandleSurvey survey;
    survey.add(drawing.entities);
    for (const auto& layout : drawing.layouts) survey.add(layout.entities);
    for (const auto& block : drawing.blocks) {
        survey.add(block.entities);
        for (const auto& definition : block.attributeDefinitions) survey.add(definition.common);
    }
    HandlePlan plan;
    const std::uint64_t above = std::max(survey.highest + (survey.highest ? 1 : 0), drawing.header.handleSeed);
    if (above >= kLargestKeptHandle)
        plan.keep = false;  // numbered anew
    else
        plan.base = above;
    return plan;
}

void collectApplications(const DxfCommon& common, FoldedNames& names) {
    for (const auto& group : common.xdata)
        if (group.code == 1001) names.add(group.value);
}

void collectFromEntities(const std::vector<DxfEntity>& entities, FoldedNames& applications,
                         FoldedNames& dimensionStyles) {
    for (const auto& entity : entities) {
        collectApplications(entity.common, applications);
        if (const auto* dimension = std::get_if<DxfDimension>(&entity.geometry)) dimensionStyles.add(dimension->style);
        if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry))
            for (const auto& attribute : insert->attributes) collectApplications(attribute.common, applications);
    }
}

const DxfTable* tableOf(const DxfDrawing& drawing, const char* type) {
    for (const auto& table : drawing.tables)
        if (table.type == QLatin1String(type)) return &table;
    return nullptr;
}

// The code page the file is written in: the drawing's own, or ANSI_949 when it names none
// that can be written.
QString savedCodePage(const DxfDrawing& drawing) {
    return iconvNameOfCodePage(drawing.header.codePage).empty() ? QStringLiteral("ANSI_949") : drawing.header.codePage;
}

// Classes the saved file needs for what it holds, with their record and class names.
struct KnownClass {
    const char* record;
    const char* className;
    const char* application;
    int proxyFlags;
    bool isEntity;
};
constexpr KnownClass kKnownClasses[] = {
    {"LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0, false},
    {"IMAGEDEF", "AcDbRasterImageDef", "ISM", 0, false},
    {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", 1, false},
    {"IMAGE", "AcDbRasterImage", "ISM", 127, true},
    {"WIPEOUT", "AcDbWipeout", "WipeOut|AutoCAD Express Tool|expresstools@autodesk.com", 127, true},
};

// A paper-space layout the file gets: its block and where its entities are.
struct LayoutOut {
    QString name;
    QString blockName;
    int tabOrder = 0;
    const std::vector<DxfGroup>* settings = nullptr;
    const std::vector<DxfEntity>* entities = nullptr;  // null: the active layout's, in ENTITIES
    std::uint64_t blockRecord = 0;
    std::uint64_t object = 0;
};

class FileWriter {
public:
    FileWriter(const DxfDrawing& drawing, const HandlePlan& plan)
        : drawing_(drawing), out_(plan.base, savedCodePage(drawing)), entities_(out_, plan.keep),
          missing_(missingTableEntries(drawing)) {
        applications_.add(QStringLiteral("ACAD"));
        if (const DxfTable* appids = tableOf(drawing, "APPID"))
            for (const auto& entry : appids->entries) applications_.add(entry.name);
        dimensionStyles_.add(QStringLiteral("Standard"));
        collectFromEntities(drawing.entities, applications_, dimensionStyles_);
        for (const auto& layout : drawing.layouts)
            collectFromEntities(layout.entities, applications_, dimensionStyles_);
        for (const auto& block : drawing.blocks) {
            collectFromEntities(block.entities, applications_, dimensionStyles_);
            for (const auto& definition : block.attributeDefinitions)
                collectApplications(definition.common, applications_);
        }
        planFrame();
    }

    std::string write() {
        writeHeader();
        writeClasses();
        out_.sectionTables();
        writeViewports();
        writeLinetypes();
        writeLayers();
        writeTextStyles();
        writeKeptTable("VIEW", "AcDbViewTableRecord");
        writeKeptTable("UCS", "AcDbUCSTableRecord");
        writeApplications();
        writeDimensionStyles();
        writeBlockRecords();
        out_.sectionEnd();
        writeBlocks();
        out_.sectionEntities();
        for (const auto& entity : drawing_.entities) {
            entities_.setOwner(entity.common.paperSpace ? paperRecord_ : modelRecord_);
            entities_.write(entity);
        }
        out_.sectionEnd();
        writeObjects();
        out_.dxfEOF();
        // Now that every record has its handle, the seed can say which is next.
        const std::uint64_t seed = std::max(out_.nextHandle(), drawing_.header.handleSeed);
        out_.content().replace(seedAt_, 1, handleText(seed).toStdString());
        if (out_.hadNonFiniteValue())
            throw DxfError(QString(),
                           QStringLiteral("the drawing holds a coordinate or size that is not a finite number"));
        return std::move(out_.content());
    }

private:
    std::uint64_t take() { return out_.takeHandle(); }

    // Every handle that a record points at before its own turn comes is given here.
    void planFrame() {
        for (const char* table :
             {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"})
            tableHandles_[table] = take();
        for (const auto& style : drawing_.textStyles) styleHandles_.emplace(style.name.toCaseFolded(), take());
        for (const auto& style : missing_.textStyles) styleHandles_.emplace(style.name.toCaseFolded(), take());

        modelRecord_ = take();
        modelLayout_ = take();
        paperRecord_ = take();
        bool hasActive = false;
        for (const auto& layout : drawing_.layouts) {
            if (isModelSpaceName(layout.blockName)) {
                modelSettings_ = &layout.settings;
                modelTab_ = layout.tabOrder;
                continue;
            }
            LayoutOut out{layout.name, layout.blockName, layout.tabOrder, &layout.settings, &layout.entities};
            if (isActivePaperSpaceName(layout.blockName) && !hasActive) {
                hasActive = true;
                out.blockName = QStringLiteral("*Paper_Space");
                out.entities = nullptr;
                out.blockRecord = paperRecord_;
            } else {
                out.blockName = QStringLiteral("*Paper_Space%1").arg(paperBlocks_++);
                out.blockRecord = take();
            }
            out.object = take();
            layouts_.push_back(out);
        }
        if (!hasActive) {
            LayoutOut active{QStringLiteral("Layout1"), QStringLiteral("*Paper_Space"), 1, nullptr, nullptr};
            for (const auto& layout : layouts_)
                if (layout.name.compare(active.name, Qt::CaseInsensitive) == 0) active.name = QStringLiteral("Layout0");
            active.blockRecord = paperRecord_;
            active.object = take();
            layouts_.insert(layouts_.begin(), active);
        }
        for (const auto& block : drawing_.blocks) blockRecords_.emplace(block.name.toCaseFolded(), take());

        rootDictionary_ = take();
        groupDictionary_ = take();
        layoutDictionary_ = take();
        for (const auto& object : drawing_.objects) {
            const QString dictionary =
                object.dictionary.isEmpty() ? QStringLiteral("ACAD_%1_DICT").arg(object.type) : object.dictionary;
            if (!objectDictionaries_.count(dictionary)) objectDictionaries_[dictionary] = take();
            objectHandles_[object.handle] = take();
        }
        entities_.setObjectHandles(&objectHandles_);
    }

    std::uint64_t blockRecordOf(const QString& name) const {
        if (isModelSpaceName(name)) return modelRecord_;
        if (isActivePaperSpaceName(name)) return paperRecord_;
        const auto found = blockRecords_.find(name.toCaseFolded());
        return found == blockRecords_.end() ? 0 : found->second;
    }

    void writeHeader() {
        const QString codePage = savedCodePage(drawing_);
        out_.sectionHeader();
        out_.dxfString(9, "$ACADVER");
        out_.dxfString(1, "AC1015");
        out_.dxfString(9, "$DWGCODEPAGE");
        out_.text(3, codePage);
        out_.dxfString(9, "$HANDSEED");
        out_.dxfString(5, "0");  // replaced at the end
        seedAt_ = out_.content().size() - 2;
        out_.dxfString(9, "$INSUNITS");
        out_.dxfInt(70, drawing_.header.insUnits);
        out_.dxfString(9, "$DIMSCALE");
        out_.dxfReal(40, drawing_.header.dimScale);
        out_.dxfString(9, "$TEXTSTYLE");
        out_.text(7, drawing_.header.textStyle);
        out_.dxfString(9, "$CLAYER");
        out_.text(8, drawing_.header.currentLayer);
        for (const auto& variable : drawing_.header.others) {
            out_.text(9, variable.name);
            for (const auto& group : variable.groups) out_.text(group.code, group.value);
        }
        out_.sectionEnd();
    }

    void writeClasses() {
        out_.dxfString(0, "SECTION");
        out_.dxfString(2, "CLASSES");
        FoldedNames written;
        for (const auto& groups : drawing_.classes) {
            for (const auto& group : groups) {
                if (group.code == 1) written.add(group.value);
                if (group.code == 91) continue;  // instance counts came later than this release
                out_.text(group.code, group.value);
            }
        }
        std::set<QString> needed{QStringLiteral("LAYOUT")};
        for (const auto& object : drawing_.objects) needed.insert(object.type);
        if (needed.count(QStringLiteral("IMAGEDEF"))) needed.insert(QStringLiteral("IMAGEDEF_REACTOR"));
        auto noteEntities = [&needed](const std::vector<DxfEntity>& entities) {
            for (const auto& entity : entities)
                if (const auto* unknown = std::get_if<DxfUnknown>(&entity.geometry)) needed.insert(unknown->type);
        };
        noteEntities(drawing_.entities);
        for (const auto& layout : drawing_.layouts) noteEntities(layout.entities);
        for (const auto& block : drawing_.blocks) noteEntities(block.entities);
        for (const auto& known : kKnownClasses) {
            const QString record = QLatin1String(known.record);
            if (!needed.count(record) || !written.add(record)) continue;
            out_.dxfString(0, "CLASS");
            out_.dxfString(1, known.record);
            out_.dxfString(2, known.className);
            out_.dxfString(3, known.application);
            out_.dxfInt(90, known.proxyFlags);
            out_.dxfInt(280, 0);
            out_.dxfInt(281, known.isEntity ? 1 : 0);
        }
        out_.sectionEnd();
    }

    void tableStart(const char* type, int count) {
        out_.dxfString(0, "TABLE");
        out_.dxfString(2, type);
        out_.handleValue(5, tableHandles_.at(type));
        out_.dxfString(330, "0");
        out_.dxfString(100, "AcDbSymbolTable");
        out_.dxfInt(70, count);
    }

    void entryStart(const char* type, const char* recordClass, std::uint64_t handle, const QString& name, int flags,
                    int handleCode = 5) {
        out_.dxfString(0, type);
        out_.handleValue(handleCode, handle);
        out_.handleValue(330, tableHandles_.at(type));
        out_.dxfString(100, "AcDbSymbolTableRecord");
        out_.dxfString(100, recordClass);
        out_.text(2, name);
        out_.dxfInt(70, flags);
    }

    void writeGroups(const std::vector<DxfGroup>& groups) {
        for (const auto& group : groups) out_.text(group.code, group.value);
    }

    void writeViewports() {
        const DxfTable* table = tableOf(drawing_, "VPORT");
        if (table && !table->entries.empty()) {
            writeKeptTable("VPORT", "AcDbViewportTableRecord");
            return;
        }
        tableStart("VPORT", 1);
        entryStart("VPORT", "AcDbViewportTableRecord", take(), QStringLiteral("*Active"), 0);
        out_.point(10, {0.0, 0.0, 0.0});
        out_.point(11, {1.0, 1.0, 0.0});
        out_.point(12, {210.0, 148.5, 0.0});
        out_.dxfReal(40, 297.0);
        out_.dxfReal(41, 1.414);
        out_.tableEnd();
    }

    // A table the host keeps as read.
    void writeKeptTable(const char* type, const char* recordClass) {
        const DxfTable* table = tableOf(drawing_, type);
        const int count = table ? static_cast<int>(table->entries.size()) : 0;
        tableStart(type, count);
        if (table) {
            for (const auto& entry : table->entries) {
                entryStart(type, recordClass, take(), entry.name, entry.flags);
                writeGroups(entry.groups);
            }
        }
        out_.tableEnd();
    }

    void writeLinetype(const DxfLinetype& linetype) {
        entryStart("LTYPE", "AcDbLinetypeTableRecord", take(), linetype.name, 0);
        out_.text(3, linetype.description);
        out_.dxfInt(72, 65);
        out_.dxfInt(73, static_cast<int>(linetype.pattern.size()));
        double length = 0.0;
        for (const double dash : linetype.pattern) length += std::abs(dash);
        out_.dxfReal(40, length);
        if (linetype.elements.empty()) {
            for (const double dash : linetype.pattern) {
                out_.dxfReal(49, dash);
                out_.dxfInt(74, 0);
            }
            return;
        }
        for (const auto& group : linetype.elements) {
            if (group.code == 340) {
                const auto found = styleHandles_.find(group.value.toCaseFolded());
                if (found != styleHandles_.end()) out_.handleValue(340, found->second);
            } else {
                out_.text(group.code, group.value);
            }
        }
    }

    void writeLinetypes() {
        std::vector<const DxfLinetype*> linetypes;
        for (const auto& linetype : drawing_.linetypes) linetypes.push_back(&linetype);
        for (const auto& linetype : missing_.linetypes) linetypes.push_back(&linetype);
        const bool hasContinuous = std::any_of(linetypes.begin(), linetypes.end(), [](const DxfLinetype* linetype) {
            return linetype->name.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) == 0;
        });
        tableStart("LTYPE", static_cast<int>(linetypes.size()) + (hasContinuous ? 2 : 3));
        DxfLinetype builtIn;
        builtIn.name = QStringLiteral("ByBlock");
        writeLinetype(builtIn);
        builtIn.name = QStringLiteral("ByLayer");
        writeLinetype(builtIn);
        if (!hasContinuous) {
            builtIn.name = QStringLiteral("Continuous");
            builtIn.description = QStringLiteral("Solid line");
            writeLinetype(builtIn);
        }
        for (const DxfLinetype* linetype : linetypes) writeLinetype(*linetype);
        out_.tableEnd();
    }

    void writeLayers() {
        tableStart("LAYER", static_cast<int>(drawing_.layers.size() + missing_.layers.size()));
        auto writeLayer = [this](const DxfLayer& layer) {
            const int flags = (layer.frozen ? 1 : 0) | (layer.locked ? 4 : 0);
            const int color = std::max(1, std::abs(layer.color));
            entryStart("LAYER", "AcDbLayerTableRecord", take(), layer.name, flags);
            out_.dxfInt(62, layer.on ? color : -color);
            out_.text(6, layer.linetype);
            writeGroups(layer.extra);
        };
        for (const auto& layer : drawing_.layers) writeLayer(layer);
        for (const auto& layer : missing_.layers) writeLayer(layer);
        out_.tableEnd();
    }

    void writeTextStyles() {
        tableStart("STYLE", static_cast<int>(drawing_.textStyles.size() + missing_.textStyles.size()));
        auto writeStyle = [this](const DxfTextStyle& style) {
            // Two entries of one name (shape files may share one) each get a handle.
            const auto found = styleHandles_.find(style.name.toCaseFolded());
            const bool first = found != styleHandles_.end() && !written_.count(found->second);
            const std::uint64_t handle = first ? found->second : take();
            written_.insert(handle);
            entryStart("STYLE", "AcDbTextStyleTableRecord", handle, style.name, style.flags);
            out_.dxfReal(40, style.height);
            out_.dxfReal(41, style.widthFactor);
            out_.dxfReal(50, degreesFromRadians(style.obliqueAngle));
            out_.dxfInt(71, style.generationFlags);
            out_.dxfReal(42, style.height > 0.0 ? style.height : 2.5);
            out_.text(3, style.fontFile);
            out_.text(4, style.bigFontFile);
            writeGroups(style.extra);
        };
        for (const auto& style : drawing_.textStyles) writeStyle(style);
        for (const auto& style : missing_.textStyles) writeStyle(style);
        out_.tableEnd();
    }

    void writeApplications() {
        const DxfTable* table = tableOf(drawing_, "APPID");
        tableStart("APPID", static_cast<int>(applications_.names().size()));
        for (const auto& name : applications_.names()) {
            const DxfTableEntry* read = nullptr;
            if (table)
                for (const auto& entry : table->entries)
                    if (entry.name.compare(name, Qt::CaseInsensitive) == 0) read = &entry;
            entryStart("APPID", "AcDbRegAppTableRecord", take(), name, read ? read->flags : 0);
            if (read) writeGroups(read->groups);
        }
        out_.tableEnd();
    }

    void writeDimensionStyles() {
        const DxfTable* table = tableOf(drawing_, "DIMSTYLE");
        std::vector<DxfTableEntry> entries;
        FoldedNames names;
        if (table)
            for (const auto& entry : table->entries)
                if (names.add(entry.name)) entries.push_back(entry);
        for (const auto& name : dimensionStyles_.names())
            if (names.add(name)) entries.push_back({name, 0, {}});
        tableStart("DIMSTYLE", static_cast<int>(entries.size()));
        out_.dxfString(100, "AcDbDimStyleTable");
        out_.dxfInt(71, 0);
        for (const auto& entry : entries) {
            entryStart("DIMSTYLE", "AcDbDimStyleTableRecord", take(), entry.name, entry.flags, 105);
            for (const auto& group : entry.groups) {
                if (group.code == 340) {
                    const auto found = styleHandles_.find(group.value.toCaseFolded());
                    if (found != styleHandles_.end()) out_.handleValue(340, found->second);
                } else if (group.code >= 341 && group.code <= 344) {
                    if (const std::uint64_t record = blockRecordOf(group.value)) out_.handleValue(group.code, record);
                } else {
                    out_.text(group.code, group.value);
                }
            }
        }
        out_.tableEnd();
    }

    void blockRecord(std::uint64_t handle, const QString& name, std::uint64_t layout) {
        entryStart("BLOCK_RECORD", "AcDbBlockTableRecord", handle, name, 0);
        if (layout != 0) out_.handleValue(340, layout);
    }

    void writeBlockRecords() {
        tableStart("BLOCK_RECORD", static_cast<int>(2 + paperBlocks_ + drawing_.blocks.size()));
        blockRecord(modelRecord_, QStringLiteral("*Model_Space"), modelLayout_);
        for (const auto& layout : layouts_) blockRecord(layout.blockRecord, layout.blockName, layout.object);
        for (const auto& block : drawing_.blocks) blockRecord(blockRecordOf(block.name), block.name, 0);
        out_.tableEnd();
    }

    void blockStart(std::uint64_t record, const QString& name, int flags, const Point3& base, bool paper) {
        out_.dxfString(0, "BLOCK");
        out_.handleValue(5, take());
        out_.handleValue(330, record);
        out_.dxfString(100, "AcDbEntity");
        if (paper) out_.dxfInt(67, 1);
        out_.dxfString(8, "0");
        out_.dxfString(100, "AcDbBlockBegin");
        out_.text(2, name);
        out_.dxfInt(70, flags);
        out_.point(10, base);
        out_.text(3, name);
        out_.dxfString(1, "");
        entities_.setOwner(record);
    }

    void blockEnd(std::uint64_t record, bool paper) {
        out_.dxfString(0, "ENDBLK");
        out_.handleValue(5, take());
        out_.handleValue(330, record);
        out_.dxfString(100, "AcDbEntity");
        if (paper) out_.dxfInt(67, 1);
        out_.dxfString(8, "0");
        out_.dxfString(100, "AcDbBlockEnd");
    }

    void writeBlocks() {
        out_.sectionBlocks();
        blockStart(modelRecord_, QStringLiteral("*Model_Space"), 0, {}, false);
        blockEnd(modelRecord_, false);
        for (const auto& layout : layouts_) {
            blockStart(layout.blockRecord, layout.blockName, 0, {}, true);
            if (layout.entities)
                for (const auto& entity : *layout.entities) entities_.write(entity);
            blockEnd(layout.blockRecord, true);
        }
        for (const auto& block : drawing_.blocks) {
            const std::uint64_t record = blockRecordOf(block.name);
            blockStart(record, block.name, block.flags, block.basePoint, false);
            for (const auto& entity : block.entities) entities_.write(entity);
            for (const auto& definition : block.attributeDefinitions) entities_.writeAttributeDefinition(definition);
            blockEnd(record, false);
        }
        out_.sectionEnd();
    }

    void dictionaryStart(std::uint64_t handle, std::uint64_t owner) {
        out_.dxfString(0, "DICTIONARY");
        out_.handleValue(5, handle);
        out_.handleValue(330, owner);
        out_.dxfString(100, "AcDbDictionary");
        out_.dxfInt(281, 1);
    }

    void entry(const QString& name, std::uint64_t handle) {
        out_.text(3, name);
        out_.handleValue(350, handle);
    }

    // What a layout needs when the file gave nothing: no plotter, an A3 sheet.
    void defaultLayoutSettings(const QString& name, int tabOrder) {
        out_.dxfString(100, "AcDbPlotSettings");
        out_.dxfString(1, "");
        out_.dxfString(2, "none_device");
        out_.dxfString(4, "");
        out_.dxfString(6, "");
        for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49}) out_.dxfReal(code, 0.0);
        out_.dxfReal(140, 0.0);
        out_.dxfReal(141, 0.0);
        out_.dxfReal(142, 1.0);
        out_.dxfReal(143, 1.0);
        out_.dxfInt(70, 688);
        out_.dxfInt(72, 0);
        out_.dxfInt(73, 0);
        out_.dxfInt(74, 5);
        out_.dxfString(7, "");
        out_.dxfInt(75, 16);
        out_.dxfReal(147, 1.0);
        out_.dxfReal(148, 0.0);
        out_.dxfReal(149, 0.0);
        out_.dxfString(100, "AcDbLayout");
        out_.text(1, name);
        out_.dxfInt(70, 1);
        out_.dxfInt(71, tabOrder);
        out_.point(10, {0.0, 0.0, 0.0});
        out_.point(11, {420.0, 297.0, 0.0});
        out_.point(12, {0.0, 0.0, 0.0});
        out_.point(14, {0.0, 0.0, 0.0});
        out_.point(15, {0.0, 0.0, 0.0});
        out_.dxfReal(146, 0.0);
        out_.point(13, {0.0, 0.0, 0.0});
        out_.point(16, {1.0, 0.0, 0.0});
        out_.point(17, {0.0, 1.0, 0.0});
        out_.dxfInt(76, 0);
    }

    void writeLayout(std::uint64_t handle, const QString& name, int tabOrder, const std::vector<DxfGroup>* settings,
                     std::uint64_t record) {
        out_.dxfString(0, "LAYOUT");
        out_.handleValue(5, handle);
        out_.handleValue(330, layoutDictionary_);
        if (settings && !settings->empty())
            writeGroups(*settings);
        else
            defaultLayoutSettings(name, tabOrder);
        out_.handleValue(330, record);
    }

    void writeObjects() {
        out_.dxfString(0, "SECTION");
        out_.dxfString(2, "OBJECTS");
        dictionaryStart(rootDictionary_, 0);
        entry(QStringLiteral("ACAD_GROUP"), groupDictionary_);
        entry(QStringLiteral("ACAD_LAYOUT"), layoutDictionary_);
        for (const auto& [name, handle] : objectDictionaries_) entry(name, handle);
        dictionaryStart(groupDictionary_, rootDictionary_);
        dictionaryStart(layoutDictionary_, rootDictionary_);
        entry(QStringLiteral("Model"), modelLayout_);
        for (const auto& layout : layouts_) entry(layout.name, layout.object);
        for (const auto& [name, handle] : objectDictionaries_) {
            dictionaryStart(handle, rootDictionary_);
            int unnamed = 0;
            for (const auto& object : drawing_.objects) {
                const QString dictionary =
                    object.dictionary.isEmpty() ? QStringLiteral("ACAD_%1_DICT").arg(object.type) : object.dictionary;
                if (dictionary != name) continue;
                entry(object.entryName.isEmpty() ? QStringLiteral("%1_%2").arg(object.type).arg(++unnamed)
                                                 : object.entryName,
                      objectHandles_.at(object.handle));
            }
        }
        writeLayout(modelLayout_, QStringLiteral("Model"), modelTab_, modelSettings_, modelRecord_);
        for (const auto& layout : layouts_)
            writeLayout(layout.object, layout.name, layout.tabOrder, layout.settings, layout.blockRecord);
        for (const auto& object : drawing_.objects) {
            const QString dictionary =
                object.dictionary.isEmpty() ? QStringLiteral("ACAD_%1_DICT").arg(object.type) : object.dictionary;
            const std::uint64_t handle = objectHandles_.at(object.handle);
            out_.text(0, object.type);
            out_.handleValue(5, handle);
            const auto& reactors = entities_.objectReactors();
            if (std::any_of(reactors.begin(), reactors.end(), [&](const auto& r) { return r.object == handle; })) {
                out_.dxfString(102, "{ACAD_REACTORS");
                for (const auto& reactor : reactors)
                    if (reactor.object == handle) out_.handleValue(330, reactor.reactor);
                out_.dxfString(102, "}");
            }
            out_.handleValue(330, objectDictionaries_.at(dictionary));
            writeGroups(object.groups);
        }
        for (const auto& reactor : entities_.objectReactors()) {
            out_.dxfString(0, "IMAGEDEF_REACTOR");
            out_.handleValue(5, reactor.reactor);
            out_.handleValue(330, reactor.entity);
            out_.dxfString(100, "AcDbRasterImageDefReactor");
            out_.dxfInt(90, 2);
            out_.handleValue(330, reactor.entity);
        }
        out_.sectionEnd();
    }

    const DxfDrawing& drawing_;
    DxfOutput out_;
    DxfEntityWriter entities_;
    DxfMissingEntries missing_;
    FoldedNames applications_;
    FoldedNames dimensionStyles_;
    std::size_t seedAt_ = 0;

    std::map<std::string, std::uint64_t> tableHandles_;
    std::map<QString, std::uint64_t> styleHandles_;  // folded name: handle
    std::map<QString, std::uint64_t> blockRecords_;  // folded block name: record handle
    std::set<std::uint64_t> written_;
    std::uint64_t modelRecord_ = 0;
    std::uint64_t modelLayout_ = 0;
    std::uint64_t paperRecord_ = 0;
    const std::vector<DxfGroup>* modelSettings_ = nullptr;
    int modelTab_ = 0;
    int paperBlocks_ = 0;  // *Paper_Space0, 1 ...
    std::vector<LayoutOut> layouts_;
    std::uint64_t rootDictionary_ = 0;
    std::uint64_t groupDictionary_ = 0;
    std::uint64_t layoutDictionary_ = 0;
    std::map<QString, std::uint64_t> objectDictionaries_;  // root entry name: handle
    std::map<QString, std::uint64_t> objectHandles_;       // handle as read: new handle
};

void countDanglingReferences(const std::vector<DxfEntity>& entities, const std::set<QString>& kept, int& count) {
    for (const auto& entity : entities)
        if (const auto* unknown = std::get_if<DxfUnknown>(&entity.geometry))
            for (const auto& group : unknown->groups)
                if (group.code >= 340 && group.code <= 349 && !kept.count(normalizedHandle(group.value.toStdString())))
                    ++count;
}

}  // namespace

std::vector<QString> unsavedParts(const DxfDrawing& drawing) {
    std::vector<QString> parts = drawing.notKept;
    std::set<QString> kept;
    for (const auto& object : drawing.objects) kept.insert(object.handle);
    int dangling = 0;
    countDanglingReferences(drawing.entities, kept, dangling);
    for (const auto& layout : drawing.layouts) countDanglingReferences(layout.entities, kept, dangling);
    for (const auto& block : drawing.blocks) countDanglingReferences(block.entities, kept, dangling);
    if (dangling > 0)
        parts.push_back(QStringLiteral("%1 link%2 of entities to objects the drawing does not hold")
                            .arg(dangling)
                            .arg(dangling == 1 ? "" : "s"));
    return parts;
}

std::string writeDxfData(const DxfDrawing& drawing) {
    const HandlePlan plan = planHandles(drawing);
    return FileWriter(drawing, plan).write();
}

void writeDxf(const QString& path, const DxfDrawing& drawing) {
    std::string data;
    try {
        data = writeDxfData(drawing);
    } catch (const DxfError& error) {
        throw DxfError(path, error.reason());
    } catch (const std::bad_alloc&) {
        throw DxfError(path, QStringLiteral("there is not enough memory to save the drawing"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DxfError(path, QStringLiteral("the file cannot be written (%1)").arg(file.errorString()));
    const auto size = static_cast<qint64>(data.size());
    if (file.write(data.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw DxfError(path, QStringLiteral("the file cannot be written (%1)").arg(reason));
    }
    if (!file.commit()) throw DxfError(path, QStringLiteral("the file cannot be saved (%1)").arg(file.errorString()));
}

}  // namespace cad::dxf
