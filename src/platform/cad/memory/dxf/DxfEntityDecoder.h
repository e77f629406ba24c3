#pragma once

// Entity records of a DXF file to DxfEntity values.
//
// A careless writer may give a value twice in one record (a TEXT with two groups 1, a LINE
// with two groups 20): the last one given is the value, as other DXF readers take it, and a
// save that changes the value changes that group. An MTEXT's contents are its groups 3 in
// order followed by its last group 1. A coordinate whose group is missing (an LWPOLYLINE
// vertex with its 10 but no 20) is 0, as for any point.

#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfTextCodec.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cad::dxf {

class DxfEntityDecoder {
public:
    DxfEntityDecoder(const DxfTextDecoder& text, const QString& fileName);

    // The entity `record` starts; the records it owns (VERTEX, ATTRIB, SEQEND) are read from
    // `stream`. Throws DxfError for a damaged entity.
    DxfEntity decode(const DxfRecord& record, DxfRecordStream& stream);
    DxfAttributeDefinition decodeAttributeDefinition(const DxfRecord& record);

    // Shared with the table and header readers.
    QString text(const DxfRawGroup& group) const { return decoder_.decode(group.value); }
    // The same, kept once for names that repeat on every entity (layers, styles, linetypes).
    QString name(const DxfRawGroup& group);
    double number(const DxfRawGroup& group) const { return toNumber(group, fileName_); }
    int integer(const DxfRawGroup& group) const { return toInteger(group, fileName_); }
    const QString& fileName() const { return fileName_; }

    // Common groups of every entity: handle, layer, colour ... and extended data. With
    // `geometry`, also thickness and extrusion, which unknown kinds keep among their own.
    bool takeCommon(const DxfRawGroup& group, DxfCommon& common, bool geometry = true);
    // Groups of TEXT, ATTRIB and ATTDEF; `verticalCode` is 73 for TEXT, 74 for the others.
    bool takeTextProperty(const DxfRawGroup& group, DxfTextProperties& text, int verticalCode);

private:
    DxfEntity decodeLine(const DxfRecord& record);
    DxfEntity decodeCircle(const DxfRecord& record);
    DxfEntity decodeArc(const DxfRecord& record);
    DxfEntity decodePoint(const DxfRecord& record);
    DxfEntity decodeText(const DxfRecord& record);
    DxfEntity decodeMText(const DxfRecord& record);
    DxfEntity decodeLwPolyline(const DxfRecord& record);
    DxfEntity decodePolyline(const DxfRecord& record, DxfRecordStream& stream);
    DxfEntity decodeInsert(const DxfRecord& record, DxfRecordStream& stream);
    DxfAttribute decodeAttribute(const DxfRecord& record);
    DxfEntity decodeSolid(const DxfRecord& record);
    DxfEntity decodeHatch(const DxfRecord& record);
    DxfEntity decodeEllipse(const DxfRecord& record);
    DxfEntity decodeDimension(const DxfRecord& record);
    DxfEntity decodeUnknown(const DxfRecord& record);
    void skipSequenceEnd(DxfRecordStream& stream);

    const DxfTextDecoder& decoder_;
    QString fileName_;
    // Looked up by the bytes themselves, so that a name met again costs no allocation.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, NameHash, std::equal_to<>> names_;
};

// Sets the X, Y or Z of `point` when `group` has code base, base + 10 or base + 20.
bool takePoint(const DxfRawGroup& group, int base, Point3& point, const QString& fileName);

}  // namespace cad::dxf
