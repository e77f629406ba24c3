#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

#include <string_view>

namespace cad::dxf {

class DxfTextDecoder;
class DxfEntityDecoder;

// The drawing in the ASCII DXF file at `path` (any release from R12 on). Throws DxfError
// naming the file and the reason when the file is missing, unreadable, not DXF, binary DXF,
// cut short or damaged; nothing is returned then, never half a drawing.
//
// What is kept: the header variables, every table, the blocks, the model-space entities with
// those of the active layout (flagged `paperSpace`), the other layouts with their entities,
// the classes, and the objects that entities point at (the IMAGEDEF of an IMAGE). What else
// the OBJECTS section holds is named in `notKept`. Layers, text styles and linetypes that the
// drawing names without defining are added with defaults. Reading stops at the EOF marker.
DxfDrawing readDxf(const QString& path);

// The same for file content in memory; `fileName` names it in messages.
DxfDrawing readDxfData(std::string_view data, const QString& fileName);

// Takes the entities of the ENTITIES section and of the blocks as they are read, in place of
// DxfDrawing::entities and DxfBlock::entities, so that a large drawing never exists whole in
// its DXF form. (The blocks of layouts keep their entities: they are settled with the layouts.)
class DxfEntitySink {
public:
    virtual ~DxfEntitySink() = default;
    // `offset` and `length` give the entity's records (with those it owns) in the data;
    // `header` is the header as read so far.
    virtual void take(DxfEntity&& entity, std::size_t offset, std::size_t length, const DxfHeader& header) = 0;
    // An entity of the block that will stand at `block` in DxfDrawing::blocks.
    virtual void takeInBlock(std::size_t block, DxfEntity&& entity, std::size_t offset, std::size_t length,
                             const DxfHeader& header) = 0;
};
// The drawing in `data`, the entities of its ENTITIES section and its blocks handed to `sink`.
DxfDrawing readDxfData(std::string_view data, const QString& fileName, DxfEntitySink& sink);

// The whole content of the file at `path`; throws DxfError as readDxf does.
QByteArray readDxfFile(const QString& path);

// An entity read again from the records it took in a file (kept apart from the file), the
// same as the reader gave it the first time.
class DxfEntityRereader {
public:
    // `header` as the reader gave it for that file.
    explicit DxfEntityRereader(const DxfHeader& header);
    ~DxfEntityRereader();
    DxfEntityRereader(const DxfEntityRereader&) = delete;
    DxfEntityRereader& operator=(const DxfEntityRereader&) = delete;

    // `records`: the entity's record with those it owns, as the file had them.
    DxfEntity read(std::string_view records);

private:
    QString fileName_;
    std::unique_ptr<DxfTextDecoder> text_;
    std::unique_ptr<DxfEntityDecoder> decoder_;
};

}  // namespace cad::dxf
