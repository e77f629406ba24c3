/*
 * Links host entities to the DXF forms they came from, so that a save can compare them like with
 * like. place looks an entity up by binary search over places. formAt returns either a held copy
 * or a fresh read of the entity's byte span. asRead maps a file form through the host and back
 * again. Dimension sizes from a style apply unless the entity's own DSTYLE xdata overrides them.
 */
#include "platform/cad/memory/DxfOrigin.h"

#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"
#include "platform/cad/entities/Dimension.h"
#include "platform/cad/memory/DrawnRecords.h"
#include "platform/cad/memory/DxfEntityMapping.h"
#include "platform/cad/memory/MemoryTextStyles.h"

#include <algorithm>

namespace cad::memory {

using namespace cad::dxf;

namespace {

// Does the entity's own "ACAD" DSTYLE data set the dimension variable?
bool overrides(const DxfCommon& common, int variable) {
    // A 1001 group starts another application's data and ends any DSTYLE section. Inside one, a
    // 1070 group whose integer equals the variable means the entity sets that variable itself.
    bool inStyle = false;
    for (std::size_t i = 0; i + 1 < common.xdata.size(); ++i) {
        const DxfGroup& group = common.xdata[i];
        if (group.code == 1001) inStyle = false;
        if (group.code == 1000 && group.value.trimmed() == QLatin1String("DSTYLE")) inStyle = true;
        if (inStyle && group.code == 1070 && group.value.trimmed().toInt() == variable) return true;
    }
    return false;
}

}  // namespace

void applyDimensionStyle(Dimension& dimension, const DxfEntity& source,
                         const std::map<QString, DimensionStyleSize>& sizes) {
    const auto* read = std::get_if<DxfDimension>(&source.geometry);
    if (!read) return;
    // Keys are upper-case style names. A style with no entry leaves the sizes alone, but the
    // dimension still gets its graphics block.
    const auto found = sizes.find(read->style.toUpper());
    if (found != sizes.end()) {
        constexpr int kDimTxt = 140, kDimScale = 40;
        // A style size of zero or less counts as not given.
        if (found->second.textHeight > 0 && !overrides(source.common, kDimTxt))
            dimension.setTextHeight(found->second.textHeight);
        if (found->second.scale > 0 && !overrides(source.common, kDimScale))
            dimension.setScaleFactor(found->second.scale);
    }
    dimension.setGraphicsBlock(read->blockName);
}

DxfOrigin::DxfOrigin() = default;
DxfOrigin::~DxfOrigin() = default;
DxfOrigin::DxfOrigin(DxfOrigin&&) noexcept = default;
DxfOrigin& DxfOrigin::operator=(DxfOrigin&&) noexcept = default;

const DxfOrigin::Place* DxfOrigin::place(const Entity& entity) const {
    const auto found = std::lower_bound(places.begin(), places.end(), &entity,
                                        [](const Place& p, const Entity* e) { return p.entity < e; });
    // Needs places sorted by entity address. If the entity read was destroyed and another was made
    // at the same address, lock gives null, so the reused address finds nothing.
    if (found == places.end() || found->entity != &entity || found->alive.lock().get() != &entity) return nullptr;
    return &*found;
}

DxfEntity DxfOrigin::formAt(const Place& p) const {
    if (p.held != kNotHeld) return held[p.held];
    // The rereader is made from the header the first time a non-held entity is read, then reused.
    if (!rereader_) rereader_ = std::make_unique<DxfEntityRereader>(header);
    return rereader_->read(records->at(p.span));
}

std::optional<DxfEntity> DxfOrigin::fromFile(const Entity& entity) const {
    const Place* p = place(entity);
    if (!p) return std::nullopt;
    return formAt(*p);
}

DxfEntity DxfOrigin::asRead(const DxfEntity& file) const {
    // The entity is made with the stored dimScale and dimension sizes, then turned back to DXF, so
    // the result can be set beside the host entity's current DXF form.
    EntityPtr made = entityFromDxf(file, dimScale);
    keepForDrawing(*made, file);
    if (auto* dimension = dynamic_cast<Dimension*>(made.get())) applyDimensionStyle(*dimension, file, dimensionSizes);
    return entityToDxf(*made);
}

DxfLayer layerToDxf(Layer& layer) {
    DxfLayer out;
    out.name = layer.Name();
    out.color = layer.Color();
    out.on = layer.LayerOn();
    out.frozen = layer.Freeze();
    out.locked = layer.Lock();
    return out;
}

DxfTextStyle styleToDxf(TextStyle& style) {
    DxfTextStyle out;
    out.name = style.Name();
    out.fontFile = style.FontFile();
    out.height = style.Height();
    out.widthFactor = style.Width();
    // Style flag 4 marks vertical text, and it is set only for the host's own text style type.
    if (auto* own = dynamic_cast<MemoryTextStyle*>(&style); own && own->vertical()) out.flags = 4;
    return out;
}

}  // namespace cad::memory
