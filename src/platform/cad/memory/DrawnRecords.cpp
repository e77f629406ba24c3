#include "platform/cad/memory/DrawnRecords.h"

#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/MultilineStyles.h"
#include "platform/cad/memory/dxf/DxfRecord.h"

#include <algorithm>
#include <cmath>

namespace cad::memory {

namespace {

std::shared_ptr<const RecordGroups> keptGroups(const std::vector<dxf::DxfGroup>& groups) {
    auto record = std::make_shared<RecordGroups>();
    record->reserve(groups.size());
    for (const dxf::DxfGroup& group : groups) record->push_back({group.code, group.value});
    return record;
}

// The value of a group as a number; 0 for one that is not a finite number.
double numberIn(const dxf::DxfGroup& group) {
    bool ok = false;
    const double value = group.value.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The point whose X the group at `i` gives, its Y and Z in the groups 10 and 20 codes on.
Point3 pointIn(const std::vector<dxf::DxfGroup>& groups, std::size_t i) {
    Point3 p{numberIn(groups[i]), 0.0, 0.0};
    const int code = groups[i].code;
    for (std::size_t j = i + 1; j < groups.size() && j <= i + 2; ++j) {
        if (groups[j].code == code + 10) p.y = numberIn(groups[j]);
        if (groups[j].code == code + 20) p.z = numberIn(groups[j]);
    }
    return p;
}

// The band a multiline covers: along its outermost elements (their offsets along each
// vertex's miter), out along one and back along the other, so that its extents and a
// crossing window meet what is drawn rather than its middle line alone. Empty when its
// elements lie on the vertices.
std::vector<Point3> multilineBand(const std::vector<dxf::DxfGroup>& groups) {
    struct Vertex {
        Point3 at, miter;
        std::vector<double> offsets;  // of each element
    };
    std::vector<Vertex> vertices;
    bool closed = false, offsetDue = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int code = groups[i].code;
        if (code == 71) closed = (static_cast<int>(numberIn(groups[i])) & 2) != 0;
        if (code == 11) vertices.push_back({pointIn(groups, i), {}, {}});
        if (vertices.empty()) continue;
        if (code == 13) vertices.back().miter = pointIn(groups, i);
        if (code == 74) {
            vertices.back().offsets.push_back(0.0);
            offsetDue = true;
        }
        // The first of an element's parameters is its offset.
        if (code == 41 && offsetDue) {
            vertices.back().offsets.back() = numberIn(groups[i]);
            offsetDue = false;
        }
    }
    if (vertices.size() < 2) return {};
    std::size_t elements = vertices.front().offsets.size();
    for (const Vertex& v : vertices) elements = std::min(elements, v.offsets.size());
    if (elements < 2) return {};
    const std::vector<double>& first = vertices.front().offsets;
    std::size_t low = 0, high = 0;
    for (std::size_t j = 0; j < elements; ++j) {
        if (first[j] < first[low]) low = j;
        if (first[j] > first[high]) high = j;
    }
    if (low == high) return {};
    auto at = [&](std::size_t k, std::size_t element) {
        return vertices[k].at + vertices[k].miter * vertices[k].offsets[element];
    };
    std::vector<Point3> band;
    for (std::size_t k = 0; k < vertices.size(); ++k) band.push_back(at(k, low));
    if (closed) band.push_back(at(0, low));
    if (closed) band.push_back(at(0, high));
    for (std::size_t k = vertices.size(); k-- > 0;) band.push_back(at(k, high));
    band.push_back(band.front());
    return band;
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
        if (type == QLatin1String("MLINE"))
            if (std::vector<Point3> band = multilineBand(unknown->groups); !band.empty())
                generic->setOutline(std::move(band));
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
