#include "platform/cad/memory/dxf/DxfWriter.h"

#include "platform/cad/memory/dxf/DxfEntityWriter.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfOutput.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <QSaveFile>
#include <QSet>

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace cad::dxf {

namespace {

// dxflib passes handles as int; drawings whose handles come near that limit are numbered anew.
constexpr std::uint64_t kLargestKeptHandle = 0x70000000;
constexpr std::uint64_t kDimStyleTableHandle = 0xA;  // dxflib's number for the DIMSTYLE table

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

    std::uint64_t highest = 0;
};

HandlePlan planHandles(const DxfDrawing& drawing) {
    HandleSurvey survey;
    for (const auto& entity : drawing.entities) survey.add(entity);
    for (const auto& block : drawing.blocks) {
        for (const auto& entity : block.entities) survey.add(entity);
        for (const auto& definition : block.attributeDefinitions) survey.add(definition.common);
    }
    HandlePlan plan;
    const std::uint64_t above = std::max(survey.highest + (survey.highest ? 1 : 0), drawing.header.handleSeed);
    if (above >= kLargestKeptHandle)
        plan.keep = false;  // numbered anew from dxflib's own start
    else
        plan.base = above;
    return plan;
}

// Names in first-use order, each once without regard to case.
class UniqueNames {
public:
    void add(const QString& name) {
        if (name.isEmpty()) return;
        const QString key = name.toCaseFolded();
        if (!seen_.contains(key)) {
            seen_.insert(key);
            names_.push_back(name);
        }
    }
    const std::vector<QString>& names() const { return names_; }

private:
    QSet<QString> seen_;
    std::vector<QString> names_;
};

void collectApplications(const DxfCommon& common, UniqueNames& names) {
    for (const auto& group : common.xdata)
        if (group.code == 1001) names.add(group.value);
}

void collectFromEntities(const std::vector<DxfEntity>& entities, UniqueNames& applications,
                         UniqueNames& dimensionStyles) {
    for (const auto& entity : entities) {
        collectApplications(entity.common, applications);
        if (const auto* dimension = std::get_if<DxfDimension>(&entity.geometry)) dimensionStyles.add(dimension->style);
        if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry))
            for (const auto& attribute : insert->attributes) collectApplications(attribute.common, applications);
    }
}

class FileWriter {
public:
    FileWriter(const DxfDrawing& drawing, const HandlePlan& plan)
        : drawing_(drawing), out_(plan.base), entities_(out_, plan.keep), missing_(missingTableEntries(drawing)) {
        applications_.add(QStringLiteral("ACAD"));
        dimensionStyles_.add(QStringLiteral("Standard"));
        collectFromEntities(drawing.entities, applications_, dimensionStyles_);
        for (const auto& block : drawing.blocks) {
            collectFromEntities(block.entities, applications_, dimensionStyles_);
            for (const auto& definition : block.attributeDefinitions)
                collectApplications(definition.common, applications_);
        }
    }

    std::string write() {
        writeHeader();
        out_.sectionTables();
        dxf_.writeVPort(out_);
        writeLinetypes();
        writeLayers();
        writeTextStyles();
        dxf_.writeView(out_);
        dxf_.writeUcs(out_);
        writeApplications();
        writeDimensionStyles();
        writeBlockRecords();
        out_.sectionEnd();
        writeBlocks();
        out_.sectionEntities();
        for (const auto& entity : drawing_.entities) entities_.write(entity);
        out_.sectionEnd();
        dxf_.writeObjects(out_);
        dxf_.writeObjectsEnd(out_);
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
    void writeHeader() {
        const QString codePage = iconvNameOfCodePage(drawing_.header.codePage).empty() ? QStringLiteral("ANSI_949")
                                                                                       : drawing_.header.codePage;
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
        out_.sectionEnd();
    }

    void writeLinetypes() {
        std::vector<const DxfLinetype*> linetypes;
        for (const auto& linetype : drawing_.linetypes) linetypes.push_back(&linetype);
        for (const auto& linetype : missing_.linetypes) linetypes.push_back(&linetype);
        const bool hasContinuous = std::any_of(linetypes.begin(), linetypes.end(), [](const DxfLinetype* linetype) {
            return linetype->name.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) == 0;
        });
        out_.tableLinetypes(static_cast<int>(linetypes.size()) + (hasContinuous ? 2 : 3));
        dxf_.writeLinetype(out_, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf_.writeLinetype(out_, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        if (!hasContinuous) dxf_.writeLinetype(out_, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        for (const DxfLinetype* linetype : linetypes) {
            std::vector<double> pattern = linetype->pattern;
            double length = 0.0;
            for (const double dash : pattern) length += std::abs(dash);
            dxf_.writeLinetype(out_,
                               DL_LinetypeData(encodeDxfText(linetype->name), encodeDxfText(linetype->description), 0,
                                               static_cast<int>(pattern.size()), length,
                                               pattern.empty() ? nullptr : pattern.data()));
        }
        out_.tableEnd();
    }

    void writeLayers() {
        out_.tableLayers(static_cast<int>(drawing_.layers.size() + missing_.layers.size()));
        auto writeLayer = [this](const DxfLayer& layer) {
            const int flags = (layer.frozen ? 1 : 0) | (layer.locked ? 4 : 0);
            // dxflib gives an off layer's colour its minus sign itself.
            const int color = std::max(1, std::abs(layer.color));
            dxf_.writeLayer(out_, DL_LayerData(encodeDxfText(layer.name), flags, !layer.on),
                            DL_Attributes(std::string(), color, -3, encodeDxfText(layer.linetype), 1.0));
        };
        for (const auto& layer : drawing_.layers) writeLayer(layer);
        for (const auto& layer : missing_.layers) writeLayer(layer);
        out_.tableEnd();
    }

    void writeTextStyles() {
        out_.tableStyle(static_cast<int>(drawing_.textStyles.size() + missing_.textStyles.size()));
        auto writeStyle = [this](const DxfTextStyle& style) {
            out_.dxfString(0, "STYLE");
            out_.handleValue(5, out_.takeHandle());
            out_.dxfString(100, "AcDbSymbolTableRecord");
            out_.dxfString(100, "AcDbTextStyleTableRecord");
            out_.text(2, style.name);
            out_.dxfInt(70, style.flags);
            out_.dxfReal(40, style.height);
            out_.dxfReal(41, style.widthFactor);
            out_.dxfReal(50, degreesFromRadians(style.obliqueAngle));
            out_.dxfInt(71, style.generationFlags);
            out_.dxfReal(42, style.height > 0.0 ? style.height : 2.5);
            out_.text(3, style.fontFile);
            out_.text(4, style.bigFontFile);
        };
        for (const auto& style : drawing_.textStyles) writeStyle(style);
        for (const auto& style : missing_.textStyles) writeStyle(style);
        out_.tableEnd();
    }

    void writeApplications() {
        out_.tableAppid(static_cast<int>(applications_.names().size()));
        for (const auto& name : applications_.names()) dxf_.writeAppid(out_, encodeDxfText(name));
        out_.tableEnd();
    }

    void writeDimensionStyles() {
        out_.dxfString(0, "TABLE");
        out_.dxfString(2, "DIMSTYLE");
        out_.handleValue(5, out_.fixedHandle(kDimStyleTableHandle));
        out_.dxfString(100, "AcDbSymbolTable");
        out_.dxfInt(70, static_cast<int>(dimensionStyles_.names().size()));
        out_.dxfString(100, "AcDbDimStyleTable");
        out_.dxfInt(71, 0);
        for (const auto& name : dimensionStyles_.names()) {
            out_.dxfString(0, "DIMSTYLE");
            out_.handleValue(105, out_.takeHandle());
            out_.dxfString(100, "AcDbSymbolTableRecord");
            out_.dxfString(100, "AcDbDimStyleTableRecord");
            out_.text(2, name);
            out_.dxfInt(70, 0);
        }
        out_.tableEnd();
    }

    void writeBlockRecords() {
        dxf_.writeBlockRecord(out_);
        for (const auto& block : drawing_.blocks) dxf_.writeBlockRecord(out_, encodeDxfText(block.name));
        out_.tableEnd();
    }

    void writeBlocks() {
        out_.sectionBlocks();
        for (const char* layout : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf_.writeBlock(out_, DL_BlockData(layout, 0, 0.0, 0.0, 0.0));
            dxf_.writeEndBlock(out_, layout);
        }
        // dxflib's BLOCK record has no flags; anonymous blocks and blocks with attributes need theirs.
        for (const auto& block : drawing_.blocks) {
            out_.dxfString(0, "BLOCK");
            out_.handleValue(5, out_.takeHandle());
            out_.dxfString(100, "AcDbEntity");
            out_.dxfString(8, "0");
            out_.dxfString(100, "AcDbBlockBegin");
            out_.text(2, block.name);
            out_.dxfInt(70, block.flags);
            out_.point(10, block.basePoint);
            out_.text(3, block.name);
            out_.dxfString(1, "");
            for (const auto& entity : block.entities) entities_.write(entity);
            for (const auto& definition : block.attributeDefinitions) entities_.writeAttributeDefinition(definition);
            out_.dxfString(0, "ENDBLK");
            out_.handleValue(5, out_.takeHandle());
            out_.dxfString(100, "AcDbEntity");
            out_.dxfString(8, "0");
            out_.dxfString(100, "AcDbBlockEnd");
        }
        out_.sectionEnd();
    }

    const DxfDrawing& drawing_;
    DxfOutput out_;
    DxfEntityWriter entities_;
    DL_Dxf dxf_;
    DxfMissingEntries missing_;
    UniqueNames applications_;
    UniqueNames dimensionStyles_;
    std::size_t seedAt_ = 0;
};

}  // namespace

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
