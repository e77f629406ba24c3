/*
 * Reads values from raw DXF groups: the column settings of a multi-line text, and an attribute
 * definition from an ATTDEF entity that was read as an unknown kind. Both go through the local
 * helpers, which turn bad numbers into zero, so malformed groups give defaults rather than
 * failures.
 */
#include "platform/cad/memory/DxfTextMapping.h"

#include "platform/cad/memory/dxf/DxfUnits.h"

#include <algorithm>
#include <cmath>

namespace cad::memory {

namespace {

double groupNumber(const dxf::DxfGroup& group) {
    bool ok = false;
    const double value = group.value.trimmed().toDouble(&ok);
    // Text that does not parse, or that gives infinity or NaN, reads as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

int groupInteger(const dxf::DxfGroup& group) {
    const double value = groupNumber(group);
    // A magnitude of 1e9 or more reads as 0, so the cast cannot overflow. Other values truncate
    // toward zero, so 2.9 gives 2.
    return std::abs(value) < 1e9 ? static_cast<int>(value) : 0;
}

// A point whose X stands at `i`, its Y and Z in the groups 10 and 20 codes on right after.
Point3 groupPoint(const std::vector<dxf::DxfGroup>& groups, std::size_t& i) {
    const int code = groups[i].code;
    Point3 p{groupNumber(groups[i]), 0.0, 0.0};
    // Y and Z are taken only when their codes come right after X. i is left on the last group
    // used, so the caller's loop steps past it: at code 210 it reads 220, then 230.
    if (i + 1 < groups.size() && groups[i + 1].code == code + 10) p.y = groupNumber(groups[++i]);
    if (i + 1 < groups.size() && groups[i + 1].code == code + 20) p.z = groupNumber(groups[++i]);
    return p;
}

}  // namespace

std::shared_ptr<const MTextColumns> mtextColumnsOf(const std::vector<dxf::DxfGroup>& embedded) {
    auto columns = std::make_shared<MTextColumns>();
    int type = 0, heightCount = 0;
    double definedHeight = 0.0, totalWidth = 0.0;
    for (const dxf::DxfGroup& group : embedded) {
        switch (group.code) {
        case 71: type = groupInteger(group); break;
        case 72: heightCount = groupInteger(group); break;
        case 44: columns->width = groupNumber(group); break;
        case 45: columns->gutter = groupNumber(group); break;
        case 41: definedHeight = groupNumber(group); break;
        case 42: totalWidth = groupNumber(group); break;
        case 46: columns->heights.push_back(groupNumber(group)); break;
        default: break;
        }
    }
    // Any other kind, or a width that is zero, negative or NaN, gives no columns.
    if ((type != MTextColumns::Static && type != MTextColumns::Dynamic) || !(columns->width > 0)) return nullptr;
    columns->kind = type;
    columns->gutter = std::max(columns->gutter, 0.0);
    columns->height = std::max(definedHeight, 0.0);
    // Static texts drop their heights. With no count in group 72, the count comes from the widths:
    // width 10, gutter 2 and total 34 give (34 + 2) / (10 + 2) = 3.
    if (type == MTextColumns::Static) {
        columns->heights.clear();
        // The count of a static text is its count of heights, or what its total width holds.
        columns->count = heightCount > 0 ? heightCount
                                         : static_cast<int>(std::lround((totalWidth + columns->gutter) /
                                                                        (columns->width + columns->gutter)));
        // A count below 1 or above 1000 falls back to a single column.
        if (columns->count < 1 || columns->count > 1000) columns->count = 1;
    } else if (!columns->heights.empty()) {
        // A dynamic text gets one column per height, up to 1000.
        columns->count = static_cast<int>(std::min<std::size_t>(columns->heights.size(), 1000));
    }
    return columns;
}

std::optional<dxf::DxfAttributeDefinition> attributeDefinitionOf(const dxf::DxfEntity& entity) {
    const auto* unknown = std::get_if<dxf::DxfUnknown>(&entity.geometry);
    // Only an unknown kind whose type is ATTDEF, in any letter case, is taken.
    if (!unknown || unknown->type.compare(QLatin1String("ATTDEF"), Qt::CaseInsensitive) != 0) return std::nullopt;
    dxf::DxfAttributeDefinition d;
    d.common = entity.common;
    bool hasAlignment = false;
    const auto& groups = unknown->groups;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const dxf::DxfGroup& group = groups[i];
        if (group.code == 101) break;  // the multi-line copy of a multi-line definition
        switch (group.code) {
        case 10: d.insertion = groupPoint(groups, i); break;
        case 11:
            d.alignment = groupPoint(groups, i);
            hasAlignment = true;
            break;
        case 210: d.common.normal = groupPoint(groups, i); break;
        case 40: d.height = groupNumber(group); break;
        case 41: d.widthFactor = groupNumber(group); break;
        case 50: d.rotation = dxf::radiansFromDegrees(groupNumber(group)); break;
        case 51: d.obliqueAngle = dxf::radiansFromDegrees(groupNumber(group)); break;
        case 7: d.style = group.value.trimmed(); break;
        case 71: d.generationFlags = groupInteger(group); break;
        case 72: d.horizontal = groupInteger(group); break;
        case 74: d.vertical = groupInteger(group); break;
        case 70: d.flags = groupInteger(group); break;
        case 1: d.defaultValue = group.value; break;
        case 2: d.tag = group.value.trimmed(); break;
        case 3: d.prompt = group.value; break;
        default: break;
        }
    }
    // Without a group 11, the alignment point is the insertion point.
    if (!hasAlignment) d.alignment = d.insertion;
    // The tag was trimmed, so a tag made only of spaces counts as empty and is refused.
    if (d.tag.isEmpty() || d.tag.contains(QLatin1Char(' '))) return std::nullopt;
    return d;
}

}  // namespace cad::memory
