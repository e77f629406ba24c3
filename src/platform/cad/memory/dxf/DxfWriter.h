#pragma once

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cad::dxf {

// The entities of a save, handed to the writer one at a time, so that a large drawing is
// never held whole in its DXF form. The writer goes through them twice: once, before
// anything is written, to learn what the tables and the handle count need; then to write
// them. Both times must hand over the same entities in the same order.
class DxfEntitySource {
public:
    virtual ~DxfEntitySource() = default;
    // Calls `put` with each entity of model space and the active paper space (`layout` < 0)
    // or of the paper-space layout `drawing.layouts[layout]`, in drawing order.
    virtual void forEach(int layout, const std::function<void(const DxfEntity&)>& put) = 0;
    // Blocks the entities need beyond the drawing's own (the graphics of a dimension that has
    // none), complete after the first time through the entities; written after the drawing's.
    virtual const std::vector<DxfBlock>& moreBlocks() const;
};

// The entities a DxfDrawing holds itself.
class DxfDrawingEntities : public DxfEntitySource {
public:
    explicit DxfDrawingEntities(const DxfDrawing& drawing) : drawing_(drawing) {}
    void forEach(int layout, const std::function<void(const DxfEntity&)>& put) override;

private:
    const DxfDrawing& drawing_;
};

// A save of a drawing as an R2000 (AC1015) ASCII DXF file: the tables, blocks, layouts and
// objects of `drawing`, the entities of `entities` (which may be the drawing's own).
//
// Every layout is saved with its entities, every table entry with its values, and the objects
// entities point at (the IMAGEDEF of an IMAGE); the objects dictionaries, layouts and block
// records own what they hold. Every record has its groups in the order the DXF format
// gives them, extended data last. Text is saved as plain ASCII with \U+XXXX escapes, so
// Korean text survives in every reader. Entities keep their handles (a missing or repeated
// one gets a new handle); the tables are completed with any layer, text style, linetype,
// dimension style or application the drawing names without defining.
//
// Making the save goes once through the entities; `unsavedParts` then says what the file
// cannot hold, before `write` goes through them again and writes the file.
class DxfSave {
public:
    DxfSave(const DxfDrawing& drawing, DxfEntitySource& entities);
    ~DxfSave();
    DxfSave(const DxfSave&) = delete;
    DxfSave& operator=(const DxfSave&) = delete;

    // What of the drawing's file the save cannot write ("2 XRECORD objects" ...), for a
    // warning before the file is written; empty when nothing is lost.
    std::vector<QString> unsavedParts() const;

    // Writes the file at `path`, with the preview `thumbnail` (a device-independent bitmap;
    // none when empty) in its THUMBNAILIMAGE section. The text goes to a temporary file in
    // the same folder a piece at a time, and that file replaces `path` in one rename: `path`
    // holds its old content or the new one, never half of it. Throws DxfError naming the file
    // and the reason; `path` is then untouched.
    void write(const QString& path, const QByteArray& thumbnail = {});
    // The file content `write` saves. Throws DxfError (with an empty file name) for a drawing
    // that holds a coordinate that is not a finite number.
    std::string data(const QByteArray& thumbnail = {});

    struct Survey;

private:
    const DxfDrawing& drawing_;
    DxfEntitySource& entities_;
    std::unique_ptr<Survey> survey_;
};

// Saves `drawing` with its own entities, as DxfSave does.
void writeDxf(const QString& path, const DxfDrawing& drawing);
std::vector<QString> unsavedParts(const DxfDrawing& drawing);
std::string writeDxfData(const DxfDrawing& drawing);

}  // namespace cad::dxf
