/*
 * Turns parsed DXF entity records, each a list of code/value groups, into typed entity values.
 * decode picks one decoder per record type; each decoder walks the groups once, offers every group
 * first to takeCommon for the properties all entities share, and then to takePoint or its own
 * switch. Groups that nothing claims are dropped, except in decodeUnknown, which keeps them.
 * POLYLINE and INSERT also read their trailing VERTEX or ATTRIB records and the closing SEQEND
 * from the stream, so decode must be called while the stream stands just after the record it is
 * given.
 */
#include "platform/cad/memory/dxf/DxfEntityDecoder.h"

#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <cmath>

namespace cad::dxf {

// A point arrives as up to three groups whose codes step by ten from the base: with base 10, code
// 10 sets x, 20 sets y and 30 sets z; with base 11 the codes are 11, 21 and 31. It returns false
// for any other code, so callers can chain several points with ||.
bool takePoint(const DxfRawGroup& group, int base, Point3& point, const QString& fileName) {
    if (group.code == base)
        point.x = toNumber(group, fileName);
    else if (group.code == base + 10)
        point.y = toNumber(group, fileName);
    else if (group.code == base + 20)
        point.z = toNumber(group, fileName);
    else
        return false;
    return true;
}

// The file name is passed to each number conversion made through takePoint and to each DxfError
// this decoder throws.
DxfEntityDecoder::DxfEntityDecoder(const DxfTextDecoder& text, const QString& fileName)
    : decoder_(text), fileName_(fileName) {}

// Names such as layers, linetypes, styles and block names repeat across many entities, so each
// distinct raw value is decoded once and then served from names_ for as long as the decoder lives.
// The key is the undecoded bytes.
QString DxfEntityDecoder::name(const DxfRawGroup& group) {
    const auto found = names_.find(group.value);
    if (found != names_.end()) return found->second;
    QString decoded = text(group);
    names_.emplace(std::string(group.value), decoded);
    return decoded;
}

namespace {

// R2018 multi-line attributes carry a copy of themselves after a 101 group.
bool isAfterEmbeddedObject(const DxfRawGroup& group, bool& embedded) {
    // The caller owns the flag, so after the first 101 every later group below 1000 counts as part
    // of the copy, while extended data (1000 and above) still passes through.
    if (group.code == 101) embedded = true;
    return embedded && group.code < 1000;
}

}  // namespace

// Returns true when the group belonged to the shared part and was consumed. With geometry false,
// the subclass marker 100, thickness 39 and the normal 210/220/230 are left to the caller. The
// two-argument calls in this file leave those groups to takeCommon.
bool DxfEntityDecoder::takeCommon(const DxfRawGroup& group, DxfCommon& common, bool geometry) {
    // Extended data is kept as text, in file order, whatever its code.
    if (group.code >= 1000) {
        common.xdata.push_back({group.code, text(group)});
        return true;
    }
    switch (group.code) {
    case 5: common.handle = normalizedHandle(group.value); return true;
    case 8: common.layer = name(group); return true;
    case 62: common.color = integer(group); return true;
    // Only the low 24 bits are kept, so any high byte is dropped: 0x1FF0000 becomes 0xFF0000.
    case 420: common.trueColor = integer(group) & 0xFFFFFF; return true;
    case 430: common.colorBookName = text(group); return true;
    case 370: common.lineweight = integer(group); return true;
    case 6: common.linetype = name(group); return true;
    case 48: common.linetypeScale = number(group); return true;
    case 67: common.paperSpace = integer(group) != 0; return true;
    case 102:
    case 330:
    case 360: return true;  // owner, reactors and extension dictionary: objects the host does not keep
    // For unknown entities the marker is not consumed, so it stays in their raw groups, where
    // decodeUnknown reads it.
    case 100: return geometry;
    case 39:
        if (!geometry) return false;
        common.thickness = number(group);
        return true;
    case 210:
    case 220:
    case 230: return geometry && takePoint(group, 210, common.normal, fileName_);
    default: return false;
    }
}

// The vertical justification code is a parameter because TEXT keeps it under 73 and attributes
// under 74. Angles are stored in radians.
bool DxfEntityDecoder::takeTextProperty(const DxfRawGroup& group, DxfTextProperties& text, int verticalCode) {
    // The insertion point uses codes 10/20/30 and the alignment point uses 11/21/31.
    if (takePoint(group, 10, text.insertion, fileName_) || takePoint(group, 11, text.alignment, fileName_)) return true;
    if (group.code == verticalCode) {
        text.vertical = integer(group);
        return true;
    }
    switch (group.code) {
    case 40: text.height = number(group); return true;
    case 41: text.widthFactor = number(group); return true;
    case 50: text.rotation = radiansFromDegrees(number(group)); return true;
    case 51: text.obliqueAngle = radiansFromDegrees(number(group)); return true;
    case 7: text.style = name(group); return true;
    case 71: text.generationFlags = integer(group); return true;
    case 72: text.horizontal = integer(group); return true;
    default: return false;
    }
}

// Only POLYLINE and INSERT read from the stream. A VERTEX or ATTRIB that reaches this point has no
// owner, because its owner would already have consumed it. Every type not listed is kept through
// decodeUnknown rather than rejected.
DxfEntity DxfEntityDecoder::decode(const DxfRecord& record, DxfRecordStream& stream) {
    const std::string_view type = record.type;
    if (type == "LINE") return decodeLine(record);
    if (type == "CIRCLE") return decodeCircle(record);
    if (type == "ARC") return decodeArc(record);
    if (type == "POINT") return decodePoint(record);
    if (type == "TEXT") return decodeText(record);
    if (type == "MTEXT") return decodeMText(record);
    if (type == "LWPOLYLINE") return decodeLwPolyline(record);
    if (type == "POLYLINE") return decodePolyline(record, stream);
    if (type == "INSERT") return decodeInsert(record, stream);
    if (type == "SOLID") return decodeSolid(record);
    if (type == "HATCH") return decodeHatch(record);
    if (type == "ELLIPSE") return decodeEllipse(record);
    if (type == "DIMENSION") return decodeDimension(record);
    if (type == "VERTEX" || type == "ATTRIB")
        throw DxfError(fileName_,
                       QStringLiteral("a %1 record stands where no entity owns it")
                           .arg(QLatin1String(type.data(), static_cast<qsizetype>(type.size()))),
                       record.line);
    return decodeUnknown(record);
}

DxfEntity DxfEntityDecoder::decodeLine(const DxfRecord& record) {
    DxfEntity entity{{}, DxfLine{}};
    auto& line = std::get<DxfLine>(entity.geometry);
    for (const auto& group : record.groups) {
        // A group that is not common is tried as the start point, then as the end point. Any other
        // code is ignored.
        if (!takeCommon(group, entity.common))
            takePoint(group, 10, line.start, fileName_) || takePoint(group, 11, line.end, fileName_);
    }
    return entity;
}

DxfEntity DxfEntityDecoder::decodeCircle(const DxfRecord& record) {
    DxfEntity entity{{}, DxfCircle{}};
    auto& circle = std::get<DxfCircle>(entity.geometry);
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common) || takePoint(group, 10, circle.center, fileName_)) continue;
        // Codes other than the common ones, the center and the radius are ignored.
        if (group.code == 40) circle.radius = number(group);
    }
    return entity;
}

DxfEntity DxfEntityDecoder::decodeArc(const DxfRecord& record) {
    DxfEntity entity{{}, DxfArc{}};
    auto& arc = std::get<DxfArc>(entity.geometry);
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common) || takePoint(group, 10, arc.center, fileName_)) continue;
        if (group.code == 40)
            arc.radius = number(group);
        else if (group.code == 50)
            arc.startAngle = radiansFromDegrees(number(group));
        else if (group.code == 51)
            arc.endAngle = radiansFromDegrees(number(group));
    }
    return entity;
}

DxfEntity DxfEntityDecoder::decodePoint(const DxfRecord& record) {
    DxfEntity entity{{}, DxfPoint{}};
    auto& point = std::get<DxfPoint>(entity.geometry);
    for (const auto& group : record.groups) {
        if (!takeCommon(group, entity.common)) takePoint(group, 10, point.position, fileName_);
    }
    return entity;
}

DxfEntity DxfEntityDecoder::decodeText(const DxfRecord& record) {
    DxfEntity entity{{}, DxfText{}};
    auto& text = std::get<DxfText>(entity.geometry);
    bool hasAlignment = false;
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common)) continue;
        // Only the x group 11 marks the alignment as present, and it is checked before
        // takeTextProperty consumes it.
        if (group.code == 11) hasAlignment = true;
        if (takeTextProperty(group, text, 73)) continue;
        if (group.code == 1) text.text = this->text(group);
    }
    // The second point may be left out; the text then hangs on its first one.
    if (!hasAlignment && (text.horizontal != 0 || text.vertical != 0)) text.alignment = text.insertion;
    return entity;
}

DxfEntity DxfEntityDecoder::decodeMText(const DxfRecord& record) {
    DxfEntity entity{{}, DxfMText{}};
    auto& mtext = std::get<DxfMText>(entity.geometry);
    std::string content;  // chunks joined before decoding: a chunk may end inside a character
    std::string_view last;  // group 1, the last chunk
    // Group 11 direction vector, used only when at least one of its groups appeared.
    Point3 direction;
    bool hasDirection = false;
    // Set by 75 and kept for the rest of the record, so every later 48 and 50 is read as column
    // data.
    bool columns = false;
    bool embedded = false;
    for (const auto& group : record.groups) {
        // The embedded copy is kept as raw text groups in order and never read as MTEXT fields.
        if (isAfterEmbeddedObject(group, embedded)) {
            mtext.embeddedObject.push_back({group.code, text(group)});
            continue;
        }
        if (group.code == 48 && columns) continue;  // a column width, not the linetype scale
        if (takeCommon(group, entity.common) || takePoint(group, 10, mtext.insertion, fileName_)) continue;
        if (takePoint(group, 11, direction, fileName_)) {
            hasDirection = true;
            continue;
        }
        switch (group.code) {
        // Only a view is kept, and a later group 1 replaces an earlier one. The 3 chunks gather in
        // order and the 1 is appended after them.
        case 1: last = group.value; break;
        case 3: content.append(group.value); break;
        case 7: mtext.style = name(group); break;
        case 40: mtext.height = number(group); break;
        case 41: mtext.width = number(group); break;
        case 44: mtext.lineSpacing = number(group); break;
        case 71: mtext.attachment = integer(group); break;
        case 75: columns = true; break;  // column data follow; their 50s are heights
        case 50:
            if (!columns) mtext.rotation = radiansFromDegrees(number(group));
            break;
        default: break;
        }
    }
    if (hasDirection) {
        // A world direction; the rotation turns the text in its own plane.
        const Point3 own = geometry::Ocs(entity.common.normal).fromWorld(direction);
        // The direction is taken into the entity's own coordinate system, and it overrides any 50
        // whatever their order. A direction of (0, 1) in that plane gives atan2(1, 0) = π/2. A
        // direction with no in-plane part leaves the rotation from 50.
        if (own.x != 0.0 || own.y != 0.0) mtext.rotation = std::atan2(own.y, own.x);
    }
    content.append(last);
    // The whole byte string is decoded once, so a character split across chunks is joined before
    // decoding.
    mtext.text = decoder_.decode(content);
    return entity;
}

DxfEntity DxfEntityDecoder::decodeLwPolyline(const DxfRecord& record) {
    DxfEntity entity{{}, DxfLwPolyline{}};
    auto& polyline = std::get<DxfLwPolyline>(entity.geometry);
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common)) continue;
        // The pointer is taken again for each group because push_back may reallocate the vector.
        // Groups 20 and 40–42 that come before any 10 are dropped.
        DxfBulgeVertex* last = polyline.vertices.empty() ? nullptr : &polyline.vertices.back();
        switch (group.code) {
        // Each 10 starts a new vertex from its value; the 20, 40, 41 and 42 that follow belong to
        // it.
        case 10: polyline.vertices.push_back({number(group)}); break;
        case 20:
            if (last) last->y = number(group);
            break;
        case 40:
            if (last) last->startWidth = number(group);
            break;
        case 41:
            if (last) last->endWidth = number(group);
            break;
        case 42:
            if (last) last->bulge = number(group);
            break;
        // Only bit 1 of the flags is read, as the closed marker.
        case 70: polyline.closed = (integer(group) & 1) != 0; break;
        case 43: polyline.constantWidth = number(group); break;
        case 38: polyline.elevation = number(group); break;
        default: break;
        }
    }
    return entity;
}

// The SEQEND is optional: it is read and discarded only when it is the next record.
void DxfEntityDecoder::skipSequenceEnd(DxfRecordStream& stream) {
    if (stream.peekType() == std::string_view("SEQEND")) {
        DxfRecord end;
        stream.read(end);
    }
}

DxfEntity DxfEntityDecoder::decodePolyline(const DxfRecord& record, DxfRecordStream& stream) {
    DxfEntity entity{{}, DxfPolyline{}};
    auto& polyline = std::get<DxfPolyline>(entity.geometry);
    // The header's 40/41 widths become each vertex's starting widths, and a vertex's own 40/41
    // replaces them.
    double defaultStartWidth = 0.0;
    double defaultEndWidth = 0.0;
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common)) continue;
        switch (group.code) {
        case 30: polyline.elevation = number(group); break;
        case 70: polyline.flags = integer(group); break;
        case 71: polyline.meshM = integer(group); break;
        case 72: polyline.meshN = integer(group); break;
        case 40: defaultStartWidth = number(group); break;
        case 41: defaultEndWidth = number(group); break;
        default: break;
        }
    }
    // One record object is reused for each read.
    DxfRecord vertexRecord;
    while (stream.peekType() == std::string_view("VERTEX")) {
        stream.read(vertexRecord);
        DxfVertex vertex;
        vertex.startWidth = defaultStartWidth;
        vertex.endWidth = defaultEndWidth;
        // A vertex's common groups are consumed into a throwaway, so they are neither kept nor
        // mistaken for vertex fields.
        DxfCommon ignored;
        for (const auto& group : vertexRecord.groups) {
            if (takeCommon(group, ignored) || takePoint(group, 10, vertex.position, fileName_)) continue;
            switch (group.code) {
            case 40: vertex.startWidth = number(group); break;
            case 41: vertex.endWidth = number(group); break;
            case 42: vertex.bulge = number(group); break;
            case 70: vertex.flags = integer(group); break;
            case 71:
            case 72:
            case 73:
            // Codes 71–74 map to face indices 0–3: code 73 fills index 2.
            case 74: vertex.faceIndices[static_cast<std::size_t>(group.code - 71)] = integer(group); break;
            default: break;
            }
        }
        polyline.vertices.push_back(vertex);
    }
    // Vertex reading stops at the first record that is not VERTEX.
    skipSequenceEnd(stream);
    return entity;
}

DxfEntity DxfEntityDecoder::decodeInsert(const DxfRecord& record, DxfRecordStream& stream) {
    DxfEntity entity{{}, DxfInsert{}};
    auto& insert = std::get<DxfInsert>(entity.geometry);
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common) || takePoint(group, 10, insert.insertion, fileName_)) continue;
        switch (group.code) {
        case 2: insert.blockName = name(group); break;
        case 41: insert.xScale = number(group); break;
        case 42: insert.yScale = number(group); break;
        case 43: insert.zScale = number(group); break;
        case 50: insert.rotation = radiansFromDegrees(number(group)); break;
        case 70: insert.columns = integer(group); break;
        case 71: insert.rows = integer(group); break;
        case 44: insert.columnSpacing = number(group); break;
        case 45: insert.rowSpacing = number(group); break;
        default: break;
        }
    }
    // Each ATTRIB record that follows becomes one attribute, in file order, until another record
    // type comes next.
    DxfRecord attributeRecord;
    while (stream.peekType() == std::string_view("ATTRIB")) {
        stream.read(attributeRecord);
        insert.attributes.push_back(decodeAttribute(attributeRecord));
    }
    skipSequenceEnd(stream);
    return entity;
}

// The switch into the attribute's own subclass is tracked so that its codes are not read as text
// properties.
DxfAttribute DxfEntityDecoder::decodeAttribute(const DxfRecord& record) {
    DxfAttribute attribute;
    bool embedded = false, ownPart = false;
    for (const auto& group : record.groups) {
        if (isAfterEmbeddedObject(group, embedded)) continue;  // the multi-line copy of a multi-line attribute
        // The attribute's own subclass repeats codes of the text's (71, 72, 11 in later
        // releases) with meanings of its own: only its vertical justification is the text's.
        if (group.code == 100) ownPart = group.value.find("AcDbAttribute") != std::string_view::npos;
        // ownPart turns on at any 100 naming AcDbAttribute and off at any other 100. While it is
        // on, only 74 reaches takeTextProperty, so 71, 72 and 11 there are dropped unless the
        // switch below claims them.
        if (takeCommon(group, attribute.common) || ((!ownPart || group.code == 74) && takeTextProperty(group, attribute, 74)))
            continue;
        switch (group.code) {
        case 1: attribute.text = text(group); break;
        // Tags go through the name cache.
        case 2: attribute.tag = name(group); break;  // the same few tags on every insert
        case 70: attribute.flags = integer(group); break;
        default: break;
        }
    }
    return attribute;
}

// Uses the same subclass handling as decodeAttribute, but decodes the tag directly and rejects
// unusable tags.
DxfAttributeDefinition DxfEntityDecoder::decodeAttributeDefinition(const DxfRecord& record) {
    DxfAttributeDefinition definition;
    bool embedded = false, ownPart = false;
    for (const auto& group : record.groups) {
        if (isAfterEmbeddedObject(group, embedded)) continue;
        // The attribute's own subclass repeats codes of the text's (71, 72, 11 in later
        // releases) with meanings of its own: only its vertical justification is the text's.
        if (group.code == 100) ownPart = group.value.find("AcDbAttribute") != std::string_view::npos;
        if (takeCommon(group, definition.common) || ((!ownPart || group.code == 74) && takeTextProperty(group, definition, 74)))
            continue;
        switch (group.code) {
        case 1: definition.defaultValue = text(group); break;
        case 2: definition.tag = text(group); break;
        case 3: definition.prompt = text(group); break;
        case 70: definition.flags = integer(group); break;
        default: break;
        }
    }
    // The drawing could never use a definition without a tag: its references are found by it.
    if (definition.tag.trimmed().isEmpty() || definition.tag.contains(QLatin1Char(' ')))
        throw DxfError(fileName_, QStringLiteral("Invalid attribute tag \"%1\"").arg(definition.tag), record.line);
    return definition;
}

DxfEntity DxfEntityDecoder::decodeSolid(const DxfRecord& record) {
    DxfEntity entity{{}, DxfSolid{}};
    auto& solid = std::get<DxfSolid>(entity.geometry);
    bool hasFourth = false;
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common)) continue;
        // Corner n uses base code 10 + n: code 22 fails bases 10 and 11 and sets the y of corner
        // 2, whose base is 12.
        for (int corner = 0; corner < 4; ++corner) {
            if (takePoint(group, 10 + corner, solid.corners[static_cast<std::size_t>(corner)], fileName_)) {
                hasFourth = hasFourth || corner == 3;
                break;
            }
        }
    }
    // Without any group for the fourth corner, it repeats the third, so the shape is a triangle.
    if (!hasFourth) solid.corners[3] = solid.corners[2];
    return entity;
}

DxfEntity DxfEntityDecoder::decodeEllipse(const DxfRecord& record) {
    DxfEntity entity{{}, DxfEllipse{}};
    auto& ellipse = std::get<DxfEllipse>(entity.geometry);
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common) || takePoint(group, 10, ellipse.center, fileName_) ||
            takePoint(group, 11, ellipse.majorAxis, fileName_))
            continue;
        switch (group.code) {
        // Unlike the angles elsewhere, the start and end parameters are stored as given, without
        // conversion.
        case 40: ellipse.ratio = number(group); break;
        case 41: ellipse.startParameter = number(group); break;
        case 42: ellipse.endParameter = number(group); break;
        default: break;
        }
    }
    return entity;
}

DxfEntity DxfEntityDecoder::decodeDimension(const DxfRecord& record) {
    DxfEntity entity{{}, DxfDimension{}};
    auto& dimension = std::get<DxfDimension>(entity.geometry);
    for (const auto& group : record.groups) {
        if (takeCommon(group, entity.common) || takePoint(group, 10, dimension.point10, fileName_) ||
            takePoint(group, 11, dimension.textPosition, fileName_) ||
            takePoint(group, 13, dimension.point13, fileName_) || takePoint(group, 14, dimension.point14, fileName_) ||
            takePoint(group, 15, dimension.point15, fileName_) || takePoint(group, 16, dimension.point16, fileName_))
            continue;
        switch (group.code) {
        case 1: dimension.textOverride = text(group); break;
        case 2: dimension.blockName = name(group); break;
        case 3: dimension.style = name(group); break;
        case 70: {
            const int value = integer(group);
            // The low three bits give the type and the rest are flags: 33 gives type 1 and flags
            // 32.
            dimension.type = value & 7;
            dimension.flags = value & ~7;
            break;
        }
        case 71: dimension.attachment = integer(group); break;
        case 42:
            // The flag tells a measured zero apart from a measurement that was never given.
            dimension.hasMeasurement = true;
            dimension.measurement = number(group);
            break;
        case 40: dimension.leaderLength = number(group); break;
        case 50: dimension.rotation = radiansFromDegrees(number(group)); break;
        case 52: dimension.obliqueAngle = radiansFromDegrees(number(group)); break;
        case 53: dimension.textRotation = radiansFromDegrees(number(group)); break;
        default: break;
        }
    }
    return entity;
}

// An unknown entity keeps its common properties, and its other groups are kept raw as text.
DxfEntity DxfEntityDecoder::decodeUnknown(const DxfRecord& record) {
    DxfUnknown unknown;
    unknown.type = decoder_.decode(record.type);
    // The geometry starts default-built and is replaced by the unknown value at the end.
    DxfEntity entity{{}, {}};
    unknown.groups.reserve(record.groups.size());
    // Past the entity's common part a kind of its own may use these codes for values of its own.
    bool ownPart = false;
    for (const auto& group : record.groups) {
        // The first 100 other than AcDbEntity starts the entity's own part, and that part lasts to
        // the end of the record.
        if (group.code == 100 && group.value != "AcDbEntity") ownPart = true;
        const bool style = group.code == 420 || group.code == 430 || group.code == 370;
        // In the own part the style codes 420, 430 and 370 are kept raw instead of being read as
        // color or lineweight. Everything takeCommon refuses, including 100, 39 and 210–230, is
        // also kept, in file order.
        if ((style && ownPart) || !takeCommon(group, entity.common, false))
            unknown.groups.push_back({group.code, text(group)});
    }
    entity.geometry = std::move(unknown);
    return entity;
}

}  // namespace cad::dxf
