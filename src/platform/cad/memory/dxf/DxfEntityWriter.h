#pragma once

// DxfEntity values as R2000 entity records.

#include "platform/cad/memory/dxf/DxfDrawing.h"
#include "platform/cad/memory/dxf/DxfOutput.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

namespace cad::dxf {

class DxfEntityWriter {
public:
    // With `keepHandles`, an entity keeps its handle unless an earlier one took it; every
    // other record gets a new handle, counted from `firstHandle` on.
    DxfEntityWriter(DxfOutput& out, bool keepHandles, std::uint64_t firstHandle);

    // How many records writing the entity makes (the entity, its vertices or attributes and
    // their end marker): each takes at most one new handle.
    static std::uint64_t recordsOf(const DxfEntity& entity);

    // The block record that owns the entities written from now on.
    void setOwner(std::uint64_t blockRecord) { owner_ = blockRecord; }
    // New handles of the kept objects, by the handles entities give them (IMAGEDEF ...).
    void setObjectHandles(const std::map<QString, std::uint64_t>* handles) { objects_ = handles; }
    // New handles of the block records, by block name (what a table's block pointer follows).
    void setBlockRecords(std::function<std::uint64_t(const QString&)> recordOf) { blockRecords_ = std::move(recordOf); }
    // Handles of the layer table's entries, by layer name (what a viewport's frozen layers
    // follow).
    void setLayerHandles(std::function<std::uint64_t(const QString&)> handleOf) { layers_ = std::move(handleOf); }

    void write(const DxfEntity& entity);
    // The handle the next new record gets.
    std::uint64_t nextHandle() const { return next_; }
    void writeAttributeDefinition(const DxfAttributeDefinition& definition);

    // The link of an image to its definition that the definition keeps: a reactor object
    // owned by the image, named in the definition's reactor list.
    struct ObjectReactor {
        std::uint64_t reactor = 0;
        std::uint64_t entity = 0;
        std::uint64_t object = 0;  // the definition's new handle
    };
    // The reactors the images written so far need, in the order written.
    const std::vector<ObjectReactor>& objectReactors() const { return reactors_; }

private:
    std::uint64_t handleFor(const QString& stored);
    std::uint64_t newHandle() { return next_++; }
    // Writes the record's type, handle and owner; returns the handle.
    std::uint64_t writeHead(const char* type, const DxfCommon& common, const QString& handle);
    void writeEntityPart(const DxfCommon& common);
    void writeThickness(const DxfCommon& common);
    void writeNormal(const DxfCommon& common);
    void writeCircleData(const DxfCommon& common, const Point3& center, double radius);
    void writeExtendedData(const DxfCommon& common);
    void writeSequenceEnd(const DxfCommon& owner, std::uint64_t ownerHandle);
    void writeTextPart(const DxfTextProperties& text, const QString& value, const DxfCommon& common);

    void writeLine(const DxfCommon& common, const DxfLine& line);
    void writeCircle(const DxfCommon& common, const DxfCircle& circle);
    void writeArc(const DxfCommon& common, const DxfArc& arc);
    void writePoint(const DxfCommon& common, const DxfPoint& point);
    void writeText(const DxfCommon& common, const DxfText& text);
    void writeMText(const DxfCommon& common, const DxfMText& mtext);
    void writeLwPolyline(const DxfCommon& common, const DxfLwPolyline& polyline);
    void writePolyline(const DxfCommon& common, const DxfPolyline& polyline);
    void writeInsert(const DxfCommon& common, const DxfInsert& insert);
    void writeAttribute(const DxfAttribute& attribute, std::uint64_t ownerHandle);
    void writeSolid(const DxfCommon& common, const DxfSolid& solid);
    void writeHatch(const DxfCommon& common, const DxfHatch& hatch);
    void writeEllipse(const DxfCommon& common, const DxfEllipse& ellipse);
    void writeDimension(const DxfCommon& common, const DxfDimension& dimension);
    void writeUnknown(const DxfCommon& common, const DxfUnknown& unknown);

    DxfOutput& out_;
    bool keepHandles_;
    std::unordered_set<std::uint64_t> used_;
    std::uint64_t next_;
    std::uint64_t owner_ = 0;
    const std::map<QString, std::uint64_t>* objects_ = nullptr;
    std::function<std::uint64_t(const QString&)> blockRecords_;
    std::function<std::uint64_t(const QString&)> layers_;
    std::vector<ObjectReactor> reactors_;
};

}  // namespace cad::dxf
