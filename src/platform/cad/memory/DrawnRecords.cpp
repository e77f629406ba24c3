#include "platform/cad/memory/DrawnRecords.h"

#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/MultilineStyles.h"
#include "platform/cad/memory/dxf/DxfRecord.h"

#include <cmath>

namespace cad::memory {

namespace {

std::shared_ptr<const RecordGroups> keptGroups(const std::vector<dxf::DxfGroup>& groups) {
    auto record = std::make_shared<RecordGroups>();
    record->reserve(groups.size());
    for (const dxf::DxfGroup& group : groups) record->push_back({group.code, group.value});
    return record;
}

}  // namespace

void MultilineStyles::clear() {
    byHandle_.clear();
    byName_.clear();
}

void MultilineStyles::add(const QString& handle, std::shared_ptr<const RecordGroups> groups) {
    for (const RecordGroup& group : *groups)
        if (group.code == 2) {
            byName_.emplace(group.value.trimmed().toUpper(), groups);
            break;
        }
    const QString key = dxf::normalizedHandle(handle.toStdString());
    if (!key.isEmpty()) byHandle_[key] = std::move(groups);
}

const RecordGroups* MultilineStyles::find(const QString& handle, const QString& name) const {
    const QString key = dxf::normalizedHandle(handle.toStdString());
    if (const auto found = byHandle_.find(key); !key.isEmpty() && found != byHandle_.end()) return found->second.get();
    if (const auto found = byName_.find(name.trimmed().toUpper()); found != byName_.end()) return found->second.get();
    return nullptr;
}

void keepForDrawing(Entity& made, const dxf::DxfEntity& source) {
    const auto* unknown = std::get_if<dxf::DxfUnknown>(&source.geometry);
    auto* generic = dynamic_cast<GenericEntity*>(&made);
    if (!unknown || !generic) return;
    const QString type = unknown->type.trimmed().toUpper();
    if (type == QLatin1String("MESH") || type == QLatin1String("MLINE")) {
        generic->setRecord(keptGroups(unknown->groups));
        generic->setDrawn();
    } else if (type == QLatin1String("ARC_DIMENSION")) {
        // Its graphics are a block in world coordinates, as a dimension's are. Its extents are
        // those of the block and of its points that lie on it: the point on the dimension arc,
        // the text's middle and the ends of the measured arc (not the arc's centre, nor the
        // leader points, zero when unused).
        QString block;
        std::vector<Point3> outline;
        const auto& groups = unknown->groups;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const int code = groups[i].code;
            if (code == 2 && block.isEmpty()) block = groups[i].value.trimmed();
            if (code != 10 && code != 11 && code != 13 && code != 14) continue;
            Point3 p{groups[i].value.trimmed().toDouble(), 0.0, 0.0};
            if (i + 1 < groups.size() && groups[i + 1].code == code + 10) p.y = groups[i + 1].value.trimmed().toDouble();
            if (i + 2 < groups.size() && groups[i + 2].code == code + 20) p.z = groups[i + 2].value.trimmed().toDouble();
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) outline.push_back(p);
        }
        if (block.isEmpty()) return;
        generic->setTableBlock({block, {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
        generic->setOutline(std::move(outline));
        generic->setDrawn();
    }
}

void readMultilineStyles(const std::vector<dxf::DxfObject>& objects, MultilineStyles& into) {
    into.clear();
    for (const dxf::DxfObject& object : objects)
        if (object.type.compare(QLatin1String("MLINESTYLE"), Qt::CaseInsensitive) == 0)
            into.add(object.handle, keptGroups(object.groups));
}

}  // namespace cad::memory
