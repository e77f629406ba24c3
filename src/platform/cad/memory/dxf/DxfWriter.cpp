#include "platform/cad/memory/dxf/DxfWriter.h"

#include "platform/cad/memory/dxf/DxfEntityWriter.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfLayouts.h"
#include "platform/cad/memory/dxf/DxfNames.h"
#include "platform/cad/memory/dxf/DxfOutput.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/cad/memory/dxf/DxfThumbnail.h"
#include "platform/cad/memory/dxf/DxfUnits.h"
#include "platform/desktop/WholeFileWrite.h"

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

}  // namespace

// What the tables and the handle count need to know of the entities, learnt in one pass over
// them before anything is written.
struct DxfSave::Survey {
    std::uint64_t highestHandle = 0;
    std::uint64_t records = 0;  // records the entities make at most, each taking one new handle
    FoldedNames applications;
    FoldedNames dimensionStyles;
    std::set<QString> unknownTypes;
    DxfNamesUsed names;
    std::set<QString> keptObjects;  // handles as read
    int danglingReferences = 0;     // pointers of entities at objects the drawing does not hold
    std::vector<int> paperLayouts;  // the layouts whose entities are written in their blocks

    void addCommon(const DxfCommon& common) {
        if (const auto value = handleValue(common.handle)) highestHandle = std::max(highestHandle, *value);
        for (const auto& group : common.xdata)
            if (group.code == 1001) applications.add(group.value);
    }

    void add(const DxfEntity& entity) {
        addCommon(entity.common);
        records += DxfEntityWriter::recordsOf(entity);
        names.add(entity);
        if (const auto* dimension = std::get_if<DxfDimension>(&entity.geometry)) dimensionStyles.add(dimension->style);
        if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry))
            for (const auto& attribute : insert->attributes) addCommon(attribute.common);
        if (const auto* unknown = std::get_if<DxfUnknown>(&entity.geometry)) {
            unknownTypes.insert(unknown->type);
            for (const auto& group : unknown->groups)
                if (group.code >= 340 && group.code <= 349 &&
                    !keptObjects.count(normalizedHandle(group.value.toStdString())))
                    ++danglingReferences;
        }
    }

    void add(const DxfBlock& block) {
        for (const auto& entity : block.entities) add(entity);
        for (const auto& definition : block.attributeDefinitions) {
            addCommon(definition.common);
            ++records;
        }
    }
};

const std::vector<DxfBlock>& DxfEntitySource::moreBlocks() const {
    static const std::vector<DxfBlock> none;
    return none;
}

void DxfDrawingEntities::forEach(int layout, const std::function<void(const DxfEntity&)>& put) {
    const auto& entities =
        layout < 0 ? drawing_.entities : drawing_.layouts.at(static_cast<std::size_t>(layout)).entities;
    for (const auto& entity : entities) put(entity);
}

namespace {

// The paper-space layouts whose entities go into their blocks: all but model space and the
// first active layout (whose entities are among the drawing's, in ENTITIES).
std::vector<int> paperLayoutsOf(const DxfDrawing& drawing) {
    std::vector<int> found;
    bool hasActive = false;
    for (std::size_t i = 0; i < drawing.layouts.size(); ++i) {
        const DxfLayout& layout = drawing.layouts[i];
        if (isModelSpaceName(layout.blockName)) continue;
        if (isActivePaperSpaceName(layout.blockName) && !hasActive) {
            hasActive = true;
            continue;
        }
        found.push_back(static_cast<int>(i));
    }
    return found;
}

// Where the handles of a file go: dxflib's fixed handles at base + 0 to 2F, then the new
// handles of entities, then those of every other record. The seed follows the last of them.
struct HandlePlan {
    bool keep = true;
    std::uint64_t base = 0;
    std::uint64_t entities = 0;  // the first new handle of an entity
    std::uint64_t frame = 0;     // the first handle of the other records
    std::uint64_t seed = 0;      // known once the frame was counted
};

HandlePlan planHandles(const DxfDrawing& drawing, const DxfSave::Survey& survey) {
    HandlePlan plan;
    const std::uint64_t highest = survey.highestHandle;
    const std::uint64_t above = std::max(highest + (highest ? 1 : 0), drawing.header.handleSeed);
    if (above >= kLargestKeptHandle)
        plan.keep = false;  // numbered anew
    else
        plan.base = above;
    plan.entities = plan.base + 0x30;
    plan.frame = plan.entities + survey.records;
    return plan;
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
    int layout = -1;  // the layout whose entities the block holds; -1: the active one, in ENTITIES
    std::uint64_t blockRecord = 0;
    std::uint64_t object = 0;
};

// One writing of the file. A dry run writes every record but the entities, to count the
// handles the frame takes; the seed in the header of the real run follows them.
class FileWriter {
public:
    FileWriter(const DxfDrawing& drawing, DxfEntitySource& source, const DxfSave::Survey& survey,
               const HandlePlan& plan, bool dryRun)
        : drawing_(drawing), source_(source), survey_(survey), plan_(plan), dryRun_(dryRun),
          out_(plan.base, plan.frame, savedCodePage(drawing)), entities_(out_, plan.keep, plan.entities),
          missing_(missingTableEntries(drawing, &survey.names)) {
        applications_.add(QStringLiteral("ACAD"));
        if (const DxfTable* appids = tableOf(drawing, "APPID"))
            for (const auto& entry : appids->entries) applications_.add(entry.name);
        for (const auto& name : survey.applications.names()) applications_.add(name);
        dimensionStyles_.add(QStringLiteral("Standard"));
        for (const auto& name : survey.dimensionStyles.names()) dimensionStyles_.add(name);
        planFrame();
    }

    DxfOutput& output() { return out_; }

    // Writes the file to the output; returns the handle after the last one the frame took.
    std::uint64_t write(const QByteArray& thumbnail) {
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
        if (!dryRun_) {
            source_.forEach(-1, [this](const DxfEntity& entity) {
                entities_.setOwner(entity.common.paperSpace ? paperRecord_ : modelRecord_);
                writeEntity(entity);
            });
        }
        out_.sectionEnd();
        writeObjects();
        if (!thumbnail.isEmpty()) writeThumbnail(thumbnail);
        out_.dxfEOF();
        if (out_.hadNonFiniteValue())
            throw DxfError(QString(),
                           QStringLiteral("the drawing holds a coordinate or size that is not a finite number"));
        return out_.nextHandle();
    }

private:
    std::uint64_t take() { return out_.takeHandle(); }

    void writeEntity(const DxfEntity& entity) {
        entities_.write(entity);
        out_.send();
    }

    void writeThumbnail(const QByteArray& dib) {
        const QByteArray section = ThumbnailSection(dib);
        out_.content().append(section.constData(), static_cast<std::size_t>(section.size()));
    }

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
            LayoutOut out{layout.name, layout.blockName, layout.tabOrder, &layout.settings,
                          static_cast<int>(&layout - drawing_.layouts.data())};
            if (isActivePaperSpaceName(layout.blockName) && !hasActive) {
                hasActive = true;
                out.blockName = QStringLiteral("*Paper_Space");
                out.layout = -1;
                out.blockRecord = paperRecord_;
            } else {
                // A plain block of that name (from a release 12 drawing) keeps it.
                do {
                    out.blockName = QStringLiteral("*Paper_Space%1").arg(paperBlocks_++);
                } while (plainBlockNamed(out.blockName));
                out.blockRecord = take();
            }
            out.object = take();
            layouts_.push_back(out);
        }
        if (!hasActive) {
            LayoutOut active{QStringLiteral("Layout1"), QStringLiteral("*Paper_Space"), 1, nullptr, -1};
            for (const auto& layout : layouts_)
                if (layout.name.compare(active.name, Qt::CaseInsensitive) == 0) active.name = QStringLiteral("Layout0");
            active.blockRecord = paperRecord_;
            active.object = take();
            layouts_.insert(layouts_.begin(), active);
        }
        for (const auto& block : drawing_.blocks) blockRecords_.emplace(block.name.toCaseFolded(), take());
        for (const auto& block : source_.moreBlocks()) blockRecords_.emplace(block.name.toCaseFolded(), take());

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
        entities_.setBlockRecords([this](const QString& name) { return blockRecordOf(name); });
        entities_.setLayerHandles([this](const QString& name) {
            const auto found = layerHandles_.find(name.toCaseFolded());
            return found == layerHandles_.end() ? std::uint64_t(0) : found->second;
        });
    }

    bool plainBlockNamed(const QString& name) const {
        auto same = [&](const DxfBlock& block) { return block.name.compare(name, Qt::CaseInsensitive) == 0; };
        return std::any_of(drawing_.blocks.begin(), drawing_.blocks.end(), same) ||
               std::any_of(source_.moreBlocks().begin(), source_.moreBlocks().end(), same);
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
        out_.handleValue(5, std::max(plan_.seed, drawing_.header.handleSeed));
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
        needed.insert(survey_.unknownTypes.begin(), survey_.unknownTypes.end());
        if (needed.count(QStringLiteral("IMAGEDEF"))) needed.insert(QStringLiteral("IMAGEDEF_REACTOR"));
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
            const std::uint64_t handle = take();
            layerHandles_.emplace(layer.name.toCaseFolded(), handle);
            entryStart("LAYER", "AcDbLayerTableRecord", handle, layer.name, flags);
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

    // A block record of this release has a name and its layout, no flags.
    void blockRecord(std::uint64_t handle, const QString& name, std::uint64_t layout) {
        out_.dxfString(0, "BLOCK_RECORD");
        out_.handleValue(5, handle);
        out_.handleValue(330, tableHandles_.at("BLOCK_RECORD"));
        out_.dxfString(100, "AcDbSymbolTableRecord");
        out_.dxfString(100, "AcDbBlockTableRecord");
        out_.text(2, name);
        if (layout != 0) out_.handleValue(340, layout);
    }

    void writeBlockRecords() {
        const auto& more = source_.moreBlocks();
        tableStart("BLOCK_RECORD", static_cast<int>(2 + paperBlocks_ + drawing_.blocks.size() + more.size()));
        blockRecord(modelRecord_, QStringLiteral("*Model_Space"), modelLayout_);
        for (const auto& layout : layouts_) blockRecord(layout.blockRecord, layout.blockName, layout.object);
        for (const auto& block : drawing_.blocks) blockRecord(blockRecordOf(block.name), block.name, 0);
        for (const auto& block : more) blockRecord(blockRecordOf(block.name), block.name, 0);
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
            if (layout.layout >= 0 && !dryRun_)
                source_.forEach(layout.layout, [this](const DxfEntity& entity) { writeEntity(entity); });
            blockEnd(layout.blockRecord, true);
        }
        for (const auto& block : drawing_.blocks) writeBlock(block);
        for (const auto& block : source_.moreBlocks()) writeBlock(block);
        out_.sectionEnd();
    }

    void writeBlock(const DxfBlock& block) {
        const std::uint64_t record = blockRecordOf(block.name);
        blockStart(record, block.name, block.flags, block.basePoint, false);
        if (!dryRun_) {
            for (const auto& entity : block.entities) writeEntity(entity);
            for (const auto& definition : block.attributeDefinitions) entities_.writeAttributeDefinition(definition);
        }
        blockEnd(record, false);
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
        if (!settings || settings->empty()) {
            defaultLayoutSettings(name, tabOrder);
            out_.handleValue(330, record);
            return;
        }
        // The block record follows the layout's own values; extended data comes last.
        const auto extendedData = std::find_if(settings->begin(), settings->end(),
                                               [](const DxfGroup& group) { return group.code >= 1000; });
        for (auto group = settings->begin(); group != extendedData; ++group) out_.text(group->code, group->value);
        out_.handleValue(330, record);
        for (auto group = extendedData; group != settings->end(); ++group) out_.text(group->code, group->value);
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
    DxfEntitySource& source_;
    const DxfSave::Survey& survey_;
    const HandlePlan& plan_;
    const bool dryRun_;
    DxfOutput out_;
    DxfEntityWriter entities_;
    DxfMissingEntries missing_;
    FoldedNames applications_;
    FoldedNames dimensionStyles_;

    std::map<std::string, std::uint64_t> tableHandles_;
    std::map<QString, std::uint64_t> styleHandles_;  // folded name: handle
    std::map<QString, std::uint64_t> blockRecords_;  // folded block name: record handle
    std::map<QString, std::uint64_t> layerHandles_;  // folded layer name: handle, once written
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

}  // namespace

DxfSave::DxfSave(const DxfDrawing& drawing, DxfEntitySource& entities)
    : drawing_(drawing), entities_(entities), survey_(std::make_unique<Survey>()) {
    Survey& survey = *survey_;
    for (const auto& object : drawing.objects) survey.keptObjects.insert(object.handle);
    survey.paperLayouts = paperLayoutsOf(drawing);
    entities.forEach(-1, [&survey](const DxfEntity& entity) { survey.add(entity); });
    for (const int layout : survey.paperLayouts)
        entities.forEach(layout, [&survey](const DxfEntity& entity) { survey.add(entity); });
    for (const auto& block : drawing.blocks) survey.add(block);
    for (const auto& block : entities.moreBlocks()) survey.add(block);
}

DxfSave::~DxfSave() = default;

std::vector<QString> DxfSave::unsavedParts() const {
    std::vector<QString> parts = drawing_.notKept;
    const int dangling = survey_->danglingReferences;
    if (dangling > 0)
        parts.push_back(QStringLiteral("%1 link%2 of entities to objects the drawing does not hold")
                            .arg(dangling)
                            .arg(dangling == 1 ? "" : "s"));
    return parts;
}

std::string DxfSave::data(const QByteArray& thumbnail) {
    HandlePlan plan = planHandles(drawing_, *survey_);
    // The header names the next free handle: the dry run counts those the frame takes.
    plan.seed = FileWriter(drawing_, entities_, *survey_, plan, true).write(thumbnail);
    FileWriter writer(drawing_, entities_, *survey_, plan, false);
    writer.write(thumbnail);
    return std::move(writer.output().content());
}

void DxfSave::write(const QString& path, const QByteArray& thumbnail) {
    try {
        HandlePlan plan = planHandles(drawing_, *survey_);
        plan.seed = FileWriter(drawing_, entities_, *survey_, plan, true).write(thumbnail);
        QSaveFile file(path);
        // Unbuffered: the output sends in large pieces already, and a failing write gives its reason.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw DxfError(path, QStringLiteral("the file cannot be written (%1)").arg(file.errorString()));
        FileWriter writer(drawing_, entities_, *survey_, plan, false);
        writer.output().sendTo(&file);
        writer.write(thumbnail);
        if (!writer.output().send(true)) {
            const QString reason = writer.output().failure();
            file.cancelWriting();
            throw DxfError(path, QStringLiteral("the file cannot be written (%1)").arg(reason));
        }
        const QString reason = desktop::CommitWhole(file);
        if (!reason.isEmpty()) throw DxfError(path, QStringLiteral("the file cannot be saved (%1)").arg(reason));
    } catch (const DxfError& error) {
        if (!error.fileName().isEmpty()) throw;
        throw DxfError(path, error.reason());
    } catch (const std::bad_alloc&) {
        throw DxfError(path, QStringLiteral("there is not enough memory to save the drawing"));
    }
}

void writeDxf(const QString& path, const DxfDrawing& drawing) {
    DxfDrawingEntities entities(drawing);
    DxfSave(drawing, entities).write(path);
}

std::vector<QString> unsavedParts(const DxfDrawing& drawing) {
    DxfDrawingEntities entities(drawing);
    return DxfSave(drawing, entities).unsavedParts();
}

std::string writeDxfData(const DxfDrawing& drawing) {
    DxfDrawingEntities entities(drawing);
    return DxfSave(drawing, entities).data();
}

}  // namespace cad::dxf
