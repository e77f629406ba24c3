/*
 * Writes DxfEntity values out as DXF group runs through a DxfOutput. write dispatches on the
 * geometry variant to one writer per kind, and any other kind is replayed group by group by
 * writeUnknown. Each writer starts with writeHead (type, handle, owner, common AcDbEntity groups),
 * then adds its class markers and own groups, and ends with extended data. Handles come from
 * handleFor, which keeps a stored handle only once and otherwise draws a new one. owner_ is shared
 * state read for every head, and writeAttribute swaps it for the length of one head. recordsOf
 * counts the records that write produces for an entity.
 */
#include "platform/cad/memory/dxf/DxfEntityWriter.h"

#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"
#include "platform/cad/memory/dxf/DxfUnits.h"

#include <cmath>

namespace cad::dxf {

namespace {

// encodePieces splits the contents at this limit. Every piece but the last goes out as group 3 and
// the last as group 1, which is the order the decoder joins them back in.
constexpr std::size_t kTextChunk = 250;  // MTEXT contents come in pieces of at most this size

// The comparison is exact, so a normal that is only nearly (0,0,1) still counts as non-default and
// gets its group 210 written.
bool isDefaultNormal(const Point3& normal) { return normal.x == 0.0 && normal.y == 0.0 && normal.z == 1.0; }

bool isZero(const Point3& p) { return p.x == 0.0 && p.y == 0.0 && p.z == 0.0; }

// The class marker of kinds that a file of release 12 gives without one, as this release
// needs it before their own groups; null for a kind not known here.
const char* classMarkerOf(const QString& type) {
    // The scan is linear and case-sensitive, so a lower-case "spline" gets no marker.
    static const std::pair<const char*, const char*> markers[] = {
        {"3DFACE", "AcDbFace"}, {"TRACE", "AcDbTrace"}, {"SHAPE", "AcDbShape"}, {"SPLINE", "AcDbSpline"}};
    for (const auto& [kind, marker] : markers)
        if (type == QLatin1String(kind)) return marker;
    return nullptr;
}

}  // namespace

// When keepHandles is false, every record gets a fresh handle, and next_ seeds that sequence.
DxfEntityWriter::DxfEntityWriter(DxfOutput& out, bool keepHandles, std::uint64_t firstHandle)
    : out_(out), keepHandles_(keepHandles), next_(firstHandle) {}

// The counts match what write emits. A POLYLINE is its head, one VERTEX per vertex and a SEQEND,
// so 3 vertices give 5. An INSERT with 2 attributes gives head, 2 ATTRIB and SEQEND, which is 4,
// and an INSERT without attributes writes no SEQEND.
std::uint64_t DxfEntityWriter::recordsOf(const DxfEntity& entity) {
    if (const auto* polyline = std::get_if<DxfPolyline>(&entity.geometry)) return polyline->vertices.size() + 2;
    if (const auto* insert = std::get_if<DxfInsert>(&entity.geometry))
        return insert->attributes.empty() ? 1 : insert->attributes.size() + 2;
    // An image and the reactor of its definition.
    if (const auto* unknown = std::get_if<DxfUnknown>(&entity.geometry);
        unknown && unknown->type.compare(QLatin1String("IMAGE"), Qt::CaseInsensitive) == 0)
        return 2;
    return 1;
}

// A stored handle is reused only if it can be read and used_ does not hold it yet. The insert both
// checks and records it, so a second entity stored with handle 1A gets a new handle instead of a
// duplicate.
std::uint64_t DxfEntityWriter::handleFor(const QString& stored) {
    if (keepHandles_) {
        if (const auto value = handleValue(stored); value && used_.insert(*value).second) return *value;
    }
    return newHandle();
}

// Returns the handle it wrote so that callers can give it as group 330 to the VERTEX, ATTRIB and
// SEQEND records they own. Group 330 is left out while owner_ is 0.
std::uint64_t DxfEntityWriter::writeHead(const char* type, const DxfCommon& common, const QString& handle) {
    out_.dxfString(0, type);
    const std::uint64_t own = handleFor(handle);
    out_.handleValue(5, own);
    if (owner_ != 0) out_.handleValue(330, owner_);
    writeEntityPart(common);
    return own;
}

// Groups at their default values are left out: a BYLAYER linetype in any case, colour 256, a
// negative true colour, lineweight -1 and linetype scale 1.0. The layer is always written.
void DxfEntityWriter::writeEntityPart(const DxfCommon& common) {
    out_.dxfString(100, "AcDbEntity");
    if (common.paperSpace) out_.dxfInt(67, 1);
    out_.text(8, common.layer);
    if (common.linetype.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) != 0) out_.text(6, common.linetype);
    if (common.color != 256) out_.dxfInt(62, common.color);
    if (common.trueColor >= 0) out_.dxfInt(420, common.trueColor);
    if (!common.colorBookName.isEmpty()) out_.text(430, common.colorBookName);
    if (common.lineweight != -1) out_.dxfInt(370, common.lineweight);
    if (common.linetypeScale != 1.0) out_.dxfReal(48, common.linetypeScale);
}

void DxfEntityWriter::writeThickness(const DxfCommon& common) {
    if (common.thickness != 0.0) out_.dxfReal(39, common.thickness);
}

void DxfEntityWriter::writeNormal(const DxfCommon& common) {
    if (!isDefaultNormal(common.normal)) out_.point(210, common.normal);
}

// Extended data is replayed in its stored order, and every writer calls this last so that it
// closes the record.
void DxfEntityWriter::writeExtendedData(const DxfCommon& common) {
    for (const auto& group : common.xdata) out_.text(group.code, group.value);
}

// A SEQEND never reuses a stored handle. It copies only the paper space flag and the layer of the
// record that owns it.
void DxfEntityWriter::writeSequenceEnd(const DxfCommon& owner, std::uint64_t ownerHandle) {
    out_.dxfString(0, "SEQEND");
    out_.handleValue(5, newHandle());
    out_.handleValue(330, ownerHandle);
    out_.dxfString(100, "AcDbEntity");
    if (owner.paperSpace) out_.dxfInt(67, 1);
    out_.text(8, owner.layer);
}

// Any alternative not listed in the chain falls to writeUnknown, so every other variant
// alternative must be accepted by it.
void DxfEntityWriter::write(const DxfEntity& entity) {
    const DxfCommon& common = entity.common;
    std::visit(
        [&](const auto& geometry) {
            using T = std::decay_t<decltype(geometry)>;
            if constexpr (std::is_same_v<T, DxfLine>)
                writeLine(common, geometry);
            else if constexpr (std::is_same_v<T, DxfCircle>)
                writeCircle(common, geometry);
            else if constexpr (std::is_same_v<T, DxfArc>)
                writeArc(common, geometry);
            else if constexpr (std::is_same_v<T, DxfPoint>)
                writePoint(common, geometry);
            else if constexpr (std::is_same_v<T, DxfText>)
                writeText(common, geometry);
            else if constexpr (std::is_same_v<T, DxfMText>)
                writeMText(common, geometry);
            else if constexpr (std::is_same_v<T, DxfLwPolyline>)
                writeLwPolyline(common, geometry);
            else if constexpr (std::is_same_v<T, DxfPolyline>)
                writePolyline(common, geometry);
            else if constexpr (std::is_same_v<T, DxfInsert>)
                writeInsert(common, geometry);
            else if constexpr (std::is_same_v<T, DxfSolid>)
                writeSolid(common, geometry);
            else if constexpr (std::is_same_v<T, DxfHatch>)
                writeHatch(common, geometry);
            else if constexpr (std::is_same_v<T, DxfEllipse>)
                writeEllipse(common, geometry);
            else if constexpr (std::is_same_v<T, DxfDimension>)
                writeDimension(common, geometry);
            else
                writeUnknown(common, geometry);
        },
        entity.geometry);
}

void DxfEntityWriter::writeLine(const DxfCommon& common, const DxfLine& line) {
    writeHead("LINE", common, common.handle);
    out_.dxfString(100, "AcDbLine");
    writeThickness(common);
    out_.point(10, line.start);
    out_.point(11, line.end);
    writeNormal(common);
    writeExtendedData(common);
}

// An arc is written as a circle with its angles added after it, so both share this block.
void DxfEntityWriter::writeCircleData(const DxfCommon& common, const Point3& center, double radius) {
    // The normal closes this block so that an arc's AcDbArc marker and angles follow it.
    out_.dxfString(100, "AcDbCircle");
    writeThickness(common);
    out_.point(10, center);
    out_.dxfReal(40, radius);
    writeNormal(common);
}

void DxfEntityWriter::writeCircle(const DxfCommon& common, const DxfCircle& circle) {
    writeHead("CIRCLE", common, common.handle);
    writeCircleData(common, circle.center, circle.radius);
    writeExtendedData(common);
}

// Angles are kept in radians and written in degrees, so a start angle of π/2 becomes 90.
void DxfEntityWriter::writeArc(const DxfCommon& common, const DxfArc& arc) {
    writeHead("ARC", common, common.handle);
    writeCircleData(common, arc.center, arc.radius);
    out_.dxfString(100, "AcDbArc");
    out_.dxfReal(50, degreesFromRadians(arc.startAngle));
    out_.dxfReal(51, degreesFromRadians(arc.endAngle));
    writeExtendedData(common);
}

// Unlike a line, a point's thickness comes after its position.
void DxfEntityWriter::writePoint(const DxfCommon& common, const DxfPoint& point) {
    writeHead("POINT", common, common.handle);
    out_.dxfString(100, "AcDbPoint");
    out_.point(10, point.position);
    writeThickness(common);
    writeNormal(common);
    writeExtendedData(common);
}

// The AcDbText group run that TEXT, ATTRIB and ATTDEF share.
void DxfEntityWriter::writeTextPart(const DxfTextProperties& text, const QString& value, const DxfCommon& common) {
    // Rotation and oblique angle are converted from radians to degrees, and each optional group is
    // left out at its default value.
    out_.dxfString(100, "AcDbText");
    writeThickness(common);
    out_.point(10, text.insertion);
    out_.dxfReal(40, text.height);
    out_.text(1, value);
    if (text.rotation != 0.0) out_.dxfReal(50, degreesFromRadians(text.rotation));
    if (text.widthFactor != 1.0) out_.dxfReal(41, text.widthFactor);
    if (text.obliqueAngle != 0.0) out_.dxfReal(51, degreesFromRadians(text.obliqueAngle));
    out_.text(7, text.style);
    if (text.generationFlags != 0) out_.dxfInt(71, text.generationFlags);
    if (text.horizontal != 0) out_.dxfInt(72, text.horizontal);
    // vertical joins the test even though its own group is written by the caller. With horizontal
    // 0, vertical 2 and a zero alignment point, group 11 still goes out as (0,0,0).
    if (text.horizontal != 0 || text.vertical != 0 || !isZero(text.alignment)) out_.point(11, text.alignment);
    writeNormal(common);
}

void DxfEntityWriter::writeText(const DxfCommon& common, const DxfText& text) {
    writeHead("TEXT", common, common.handle);
    writeTextPart(text, text.text, common);
    // The vertical justification sits in a second AcDbText run after the normal, so the marker is
    // repeated here.
    out_.dxfString(100, "AcDbText");
    if (text.vertical != 0) out_.dxfInt(73, text.vertical);
    writeExtendedData(common);
}

void DxfEntityWriter::writeMText(const DxfCommon& common, const DxfMText& mtext) {
    writeHead("MTEXT", common, common.handle);
    out_.dxfString(100, "AcDbMText");
    out_.point(10, mtext.insertion);
    out_.dxfReal(40, mtext.height);
    out_.dxfReal(41, mtext.width);
    out_.dxfInt(71, mtext.attachment);
    out_.dxfInt(72, 1);  // left to right
    // For example, a text of 600 bytes cut at 250 gives pieces of 250, 250 and 100. That makes two
    // groups 3 followed by a group 1.
    const std::vector<std::string> pieces = out_.encoder().encodePieces(mtext.text, kTextChunk);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) out_.dxfString(3, pieces[i]);
    out_.dxfString(1, pieces.back());
    out_.text(7, mtext.style);
    writeNormal(common);
    // The direction of the text's X axis says the rotation without the unit doubts of 50.
    if (mtext.rotation != 0.0 || !isDefaultNormal(common.normal))
        out_.point(11, geometry::Ocs(common.normal).toWorld({std::cos(mtext.rotation), std::sin(mtext.rotation), 0.0}));
    // Group 73 is the line spacing style and 44 its factor, and both are always written.
    out_.dxfInt(73, 1);
    out_.dxfReal(44, mtext.lineSpacing);
    // Groups of the embedded object are replayed exactly as stored.
    for (const auto& group : mtext.embeddedObject) out_.text(group.code, group.value);
    writeExtendedData(common);
}

void DxfEntityWriter::writeLwPolyline(const DxfCommon& common, const DxfLwPolyline& polyline) {
    writeHead("LWPOLYLINE", common, common.handle);
    out_.dxfString(100, "AcDbPolyline");
    // The vertex count comes first because readers size the run of 10/20 pairs by it.
    out_.dxfInt(90, static_cast<int>(polyline.vertices.size()));
    out_.dxfInt(70, polyline.closed ? 1 : 0);
    if (polyline.constantWidth != 0.0) out_.dxfReal(43, polyline.constantWidth);
    if (polyline.elevation != 0.0) out_.dxfReal(38, polyline.elevation);
    writeThickness(common);
    for (const auto& vertex : polyline.vertices) {
        out_.dxfReal(10, vertex.x);
        out_.dxfReal(20, vertex.y);
        // The two widths go out as a pair whenever either one is nonzero. A bulge is written only
        // when it is nonzero.
        if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0) {
            out_.dxfReal(40, vertex.startWidth);
            out_.dxfReal(41, vertex.endWidth);
        }
        if (vertex.bulge != 0.0) out_.dxfReal(42, vertex.bulge);
    }
    writeNormal(common);
    writeExtendedData(common);
}

void DxfEntityWriter::writePolyline(const DxfCommon& common, const DxfPolyline& polyline) {
    const char* polylineClass = "AcDb2dPolyline";
    const char* vertexClass = "AcDb2dVertex";
    int vertexFlag = 0;
    // The flags are tested in this order, so a polyline flagged as both polyface and mesh is
    // written as a polyface. A polyline matching none of them stays 2D.
    if (polyline.flags & DxfPolyline::Polyface) {
        polylineClass = "AcDbPolyFaceMesh";
        vertexClass = "AcDbPolyFaceMeshVertex";
    } else if (polyline.flags & DxfPolyline::PolygonMesh) {
        polylineClass = "AcDbPolygonMesh";
        vertexClass = "AcDbPolygonMeshVertex";
        vertexFlag = 64;
    } else if (polyline.is3d()) {
        polylineClass = "AcDb3dPolyline";
        vertexClass = "AcDb3dPolylineVertex";
        vertexFlag = 32;
    }
    const std::uint64_t own = writeHead("POLYLINE", common, common.handle);
    out_.dxfString(100, polylineClass);
    out_.dxfInt(66, 1);
    // Only the elevation of this point carries data, and x and y are always 0.
    out_.point(10, Point3(0.0, 0.0, polyline.elevation));
    writeThickness(common);
    out_.dxfInt(70, polyline.flags);
    // The mesh counts go out together when either one is nonzero.
    if (polyline.meshM != 0 || polyline.meshN != 0) {
        out_.dxfInt(71, polyline.meshM);
        out_.dxfInt(72, polyline.meshN);
    }
    writeNormal(common);
    writeExtendedData(common);

    // Each VERTEX gets a fresh handle, is owned by the polyline and copies the polyline's common
    // groups.
    for (const auto& vertex : polyline.vertices) {
        out_.dxfString(0, "VERTEX");
        out_.handleValue(5, newHandle());
        out_.handleValue(330, own);
        writeEntityPart(common);
        // In a polyface mesh, a vertex without bit 64 is a face record, which takes only the
        // AcDbFaceRecord marker.
        const bool faceRecord = (polyline.flags & DxfPolyline::Polyface) && (vertex.flags & 64) == 0;
        if (faceRecord) {
            out_.dxfString(100, "AcDbFaceRecord");
        } else {
            out_.dxfString(100, "AcDbVertex");
            out_.dxfString(100, vertexClass);
        }
        out_.point(10, vertex.position);
        if (vertex.startWidth != 0.0 || vertex.endWidth != 0.0) {
            out_.dxfReal(40, vertex.startWidth);
            out_.dxfReal(41, vertex.endWidth);
        }
        if (vertex.bulge != 0.0) out_.dxfReal(42, vertex.bulge);
        // vertexFlag adds 64 to each mesh vertex and 32 to each 3D vertex, whatever the stored
        // flags hold.
        out_.dxfInt(70, vertex.flags | vertexFlag);
        // Index i goes out as group 71 + i, and zeros are skipped. For example, {1, 2, -3, 0}
        // writes 71=1, 72=2 and 73=-3, with no 74.
        for (std::size_t i = 0; i < vertex.faceIndices.size(); ++i)
            if (vertex.faceIndices[i] != 0) out_.dxfInt(71 + static_cast<int>(i), vertex.faceIndices[i]);
    }
    writeSequenceEnd(common, own);
}

void DxfEntityWriter::writeInsert(const DxfCommon& common, const DxfInsert& insert) {
    // Any grid other than 1 by 1 is written as an array, with the MInsert marker and groups 70,
    // 71, 44 and 45.
    const bool array = insert.columns != 1 || insert.rows != 1;
    const std::uint64_t own = writeHead("INSERT", common, common.handle);
    out_.dxfString(100, array ? "AcDbMInsertBlock" : "AcDbBlockReference");
    // Group 66 tells readers that ATTRIB records and a SEQEND follow.
    if (!insert.attributes.empty()) out_.dxfInt(66, 1);
    out_.text(2, insert.blockName);
    out_.point(10, insert.insertion);
    // The three scales are written together when any one of them differs from 1.
    if (insert.xScale != 1.0 || insert.yScale != 1.0 || insert.zScale != 1.0) {
        out_.dxfReal(41, insert.xScale);
        out_.dxfReal(42, insert.yScale);
        out_.dxfReal(43, insert.zScale);
    }
    if (insert.rotation != 0.0) out_.dxfReal(50, degreesFromRadians(insert.rotation));
    if (array) {
        out_.dxfInt(70, insert.columns);
        out_.dxfInt(71, insert.rows);
        out_.dxfReal(44, insert.columnSpacing);
        out_.dxfReal(45, insert.rowSpacing);
    }
    writeNormal(common);
    writeExtendedData(common);
    // Without attributes no SEQEND is written, which matches the count of 1 from recordsOf.
    if (insert.attributes.empty()) return;
    for (const auto& attribute : insert.attributes) writeAttribute(attribute, own);
    writeSequenceEnd(common, own);
}

void DxfEntityWriter::writeAttribute(const DxfAttribute& attribute, std::uint64_t ownerHandle) {
    // owner_ holds the block record for ordinary entities. It points at the INSERT only while this
    // head is written and must be restored before any other record goes out.
    const std::uint64_t blockRecord = owner_;
    owner_ = ownerHandle;
    writeHead("ATTRIB", attribute.common, attribute.common.handle);
    owner_ = blockRecord;
    writeTextPart(attribute, attribute.text, attribute.common);
    out_.dxfString(100, "AcDbAttribute");
    out_.text(2, attribute.tag);
    out_.dxfInt(70, attribute.flags);
    if (attribute.vertical != 0) out_.dxfInt(74, attribute.vertical);
    writeExtendedData(attribute.common);
}

// Unlike an ATTRIB, the definition keeps the current owner_. Its default value fills group 1 of
// the text run.
void DxfEntityWriter::writeAttributeDefinition(const DxfAttributeDefinition& definition) {
    writeHead("ATTDEF", definition.common, definition.common.handle);
    writeTextPart(definition, definition.defaultValue, definition.common);
    out_.dxfString(100, "AcDbAttributeDefinition");
    out_.text(3, definition.prompt);
    out_.text(2, definition.tag);
    out_.dxfInt(70, definition.flags);
    if (definition.vertical != 0) out_.dxfInt(74, definition.vertical);
    writeExtendedData(definition.common);
}

// A SOLID carries the AcDbTrace marker, and its four corners go out as groups 10 to 13 in stored
// order.
void DxfEntityWriter::writeSolid(const DxfCommon& common, const DxfSolid& solid) {
    writeHead("SOLID", common, common.handle);
    out_.dxfString(100, "AcDbTrace");
    for (int corner = 0; corner < 4; ++corner) out_.point(10 + corner, solid.corners[static_cast<std::size_t>(corner)]);
    writeThickness(common);
    writeNormal(common);
    writeExtendedData(common);
}

// Unlike other kinds, the hatch always writes its normal, even the default one.
void DxfEntityWriter::writeHatch(const DxfCommon& common, const DxfHatch& hatch) {
    writeHead("HATCH", common, common.handle);
    out_.dxfString(100, "AcDbHatch");
    out_.point(10, Point3(0.0, 0.0, hatch.elevation));
    out_.point(210, common.normal);
    out_.text(2, hatch.patternName);
    out_.dxfInt(70, hatch.solidFill ? 1 : 0);
    out_.dxfInt(71, hatch.associative ? 1 : 0);
    out_.dxfInt(91, static_cast<int>(hatch.loops.size()));
    for (const auto& loop : hatch.loops) {
        // A loop whose edges were kept is replayed as stored, with bit 2 cleared because it is not
        // a polyline. Group 97 gives zero source objects.
        if (!loop.edges.empty()) {
            out_.dxfInt(92, loop.flags & ~2);
            out_.dxfInt(93, loop.edgeCount);
            for (const DxfGroup& group : loop.edges) out_.text(group.code, group.value);
            out_.dxfInt(97, 0);
            continue;
        }
        // Group 72 is set only when some vertex bulges, and then every vertex writes its 42.
        // Bulges {0, 0.5, 0} give 72=1 and three groups 42.
        bool bulges = false;
        for (const auto& vertex : loop.vertices) bulges = bulges || vertex.bulge != 0.0;
        out_.dxfInt(92, loop.flags | 2);  // every boundary is saved as a polyline
        out_.dxfInt(72, bulges ? 1 : 0);
        out_.dxfInt(73, 1);
        out_.dxfInt(93, static_cast<int>(loop.vertices.size()));
        for (const auto& vertex : loop.vertices) {
            out_.dxfReal(10, vertex.x);
            out_.dxfReal(20, vertex.y);
            if (bulges) out_.dxfReal(42, vertex.bulge);
        }
        out_.dxfInt(97, 0);
    }
    out_.dxfInt(75, hatch.style);
    out_.dxfInt(76, hatch.patternType);
    // Pattern angle, scale and line definitions are written only for a pattern fill. Line angles
    // are converted to degrees.
    if (!hatch.solidFill) {
        out_.dxfReal(52, degreesFromRadians(hatch.patternAngle));
        out_.dxfReal(41, hatch.patternScale);
        out_.dxfInt(77, hatch.patternDouble ? 1 : 0);
        out_.dxfInt(78, static_cast<int>(hatch.patternLines.size()));
        for (const auto& line : hatch.patternLines) {
            out_.dxfReal(53, degreesFromRadians(line.angle));
            out_.dxfReal(43, line.base.x);
            out_.dxfReal(44, line.base.y);
            out_.dxfReal(45, line.offset.x);
            out_.dxfReal(46, line.offset.y);
            out_.dxfInt(79, static_cast<int>(line.dashes.size()));
            for (const double dash : line.dashes) out_.dxfReal(49, dash);
        }
    }
    // No seed points are written.
    out_.dxfInt(98, 0);
    writeExtendedData(common);
}

// The normal sits between the major axis and the ratio. The start and end parameters are written
// as stored, without conversion.
void DxfEntityWriter::writeEllipse(const DxfCommon& common, const DxfEllipse& ellipse) {
    writeHead("ELLIPSE", common, common.handle);
    out_.dxfString(100, "AcDbEllipse");
    out_.point(10, ellipse.center);
    out_.point(11, ellipse.majorAxis);
    writeNormal(common);
    out_.dxfReal(40, ellipse.ratio);
    out_.dxfReal(41, ellipse.startParameter);
    out_.dxfReal(42, ellipse.endParameter);
    writeExtendedData(common);
}

void DxfEntityWriter::writeDimension(const DxfCommon& common, const DxfDimension& dimension) {
    writeHead("DIMENSION", common, common.handle);
    out_.dxfString(100, "AcDbDimension");
    out_.text(2, dimension.blockName);
    out_.point(10, dimension.point10);
    out_.point(11, dimension.textPosition);
    // The type fills the low three bits and the flags keep the rest. For example, type 2 with
    // flags 0x22 writes 2 | 0x20 = 34.
    out_.dxfInt(70, (dimension.type & 7) | (dimension.flags & ~7));
    out_.dxfInt(71, dimension.attachment);
    if (dimension.hasMeasurement) out_.dxfReal(42, dimension.measurement);
    if (!dimension.textOverride.isEmpty()) out_.text(1, dimension.textOverride);
    if (dimension.textRotation != 0.0) out_.dxfReal(53, degreesFromRadians(dimension.textRotation));
    writeNormal(common);
    out_.text(3, dimension.style);
    // Each type adds its own subclass marker and points. A rotated dimension closes with a second
    // marker after its angles, and an unlisted type adds nothing after group 3.
    switch (dimension.type) {
    case DxfDimension::Rotated:
    case DxfDimension::Aligned:
        out_.dxfString(100, "AcDbAlignedDimension");
        out_.point(13, dimension.point13);
        out_.point(14, dimension.point14);
        if (dimension.type == DxfDimension::Rotated) {
            out_.dxfReal(50, degreesFromRadians(dimension.rotation));
            if (dimension.obliqueAngle != 0.0) out_.dxfReal(52, degreesFromRadians(dimension.obliqueAngle));
            out_.dxfString(100, "AcDbRotatedDimension");
        } else if (dimension.obliqueAngle != 0.0) {
            out_.dxfReal(52, degreesFromRadians(dimension.obliqueAngle));
        }
        break;
    case DxfDimension::Angular:
        out_.dxfString(100, "AcDb2LineAngularDimension");
        out_.point(13, dimension.point13);
        out_.point(14, dimension.point14);
        out_.point(15, dimension.point15);
        out_.point(16, dimension.point16);
        break;
    case DxfDimension::Angular3Point:
        out_.dxfString(100, "AcDb3PointAngularDimension");
        out_.point(13, dimension.point13);
        out_.point(14, dimension.point14);
        out_.point(15, dimension.point15);
        break;
    case DxfDimension::Diameter:
    case DxfDimension::Radius:
        out_.dxfString(100,
                       dimension.type == DxfDimension::Diameter ? "AcDbDiametricDimension" : "AcDbRadialDimension");
        out_.point(15, dimension.point15);
        // Group 40 is the leader length.
        out_.dxfReal(40, dimension.leaderLength);
        break;
    case DxfDimension::Ordinate:
        out_.dxfString(100, "AcDbOrdinateDimension");
        out_.point(13, dimension.point13);
        out_.point(14, dimension.point14);
        break;
    default: break;
    }
    writeExtendedData(common);
}

void DxfEntityWriter::writeUnknown(const DxfCommon& common, const DxfUnknown& unknown) {
    out_.text(0, unknown.type);
    const std::uint64_t own = handleFor(common.handle);
    out_.handleValue(5, own);
    const bool image = unknown.type.compare(QLatin1String("IMAGE"), Qt::CaseInsensitive) == 0;
    if (owner_ != 0) out_.handleValue(330, owner_);
    // The common groups go where the record had them: at its AcDbEntity marker, or first.
    bool commonWritten = false;
    bool hasEntityMarker = false;
    bool hasMarker = false;
    // A record counts as having a marker if it has any group 100. Only a record with none gets a
    // marker from classMarkerOf.
    for (const auto& group : unknown.groups) {
        hasEntityMarker = hasEntityMarker || (group.code == 100 && group.value == QLatin1String("AcDbEntity"));
        hasMarker = hasMarker || group.code == 100;
    }
    const char* missingMarker = hasMarker ? nullptr : classMarkerOf(unknown.type);
    // A table points at the block record of its graphics block, which gets a new handle.
    QString tableBlock;
    const bool viewport = unknown.type.compare(QLatin1String("VIEWPORT"), Qt::CaseInsensitive) == 0;
    // The first group 2 of a table names its block, and any later group 2 is ignored.
    if (unknown.type.compare(QLatin1String("ACAD_TABLE"), Qt::CaseInsensitive) == 0)
        for (const auto& group : unknown.groups)
            if (group.code == 2 && tableBlock.isEmpty()) tableBlock = group.value.trimmed();
    for (const auto& group : unknown.groups) {
        // With no stored AcDbEntity marker, the common groups go before the first stored group.
        // With one, they take its place, and continue drops the stored marker because
        // writeEntityPart writes its own.
        if (!commonWritten && (!hasEntityMarker || (group.code == 100 && group.value == QLatin1String("AcDbEntity")))) {
            writeEntityPart(common);
            if (missingMarker) out_.dxfString(100, missingMarker);
            commonWritten = true;
            if (hasEntityMarker) continue;
        }
        // Groups that are not references are copied as text. A reference group that matches none
        // of the cases below is left out.
        if (!isReferenceCode(group.code)) {
            out_.text(group.code, group.value);
        } else if (group.code == 331 && viewport) {
            // Its frozen layers, named by layer, point at the layers' entries.
            if (const std::uint64_t layer = layers_ ? layers_(group.value.trimmed()) : 0) out_.handleValue(331, layer);
        } else if (group.code == 342 && !tableBlock.isEmpty()) {
            // Group 342 is written as the table block's record handle, and it is dropped when that
            // record cannot be found.
            if (const std::uint64_t record = blockRecords_ ? blockRecords_(tableBlock) : 0)
                out_.handleValue(342, record);
        } else if (objects_ && group.code >= 340 && group.code <= 349) {
            // A pointer at a kept object follows it to its new handle.
            const auto found = objects_->find(normalizedHandle(group.value.toStdString()));
            if (found == objects_->end()) continue;
            out_.handleValue(group.code, found->second);
            if (image && group.code == 340) {
                // Its definition's reactor follows it, as readers expect of an image.
                const std::uint64_t reactor = newHandle();
                out_.handleValue(360, reactor);
                reactors_.push_back({reactor, own, found->second});
            }
        }
    }
    // This covers a record with no stored groups, which still gets its common part and marker.
    if (!commonWritten) {
        writeEntityPart(common);
        if (missingMarker) out_.dxfString(100, missingMarker);
    }
    // Extended data stays last, after every replayed group.
    writeExtendedData(common);
}

}  // namespace cad::dxf
