#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace cad {

class Text;
class MText;
class Line;
class Circle;
class Arc;
class Point;
class LWPolyline;
class Polyline;
class Solid;
class BlockReference;
class AttributeDefinition;

// A container of entities: model space, paper space or a block definition.
//
// Every Add* returns the new entity, last in drawing order, on the current layer (CLAYER) with
// colour 256 (ByLayer) and a new handle; texts get the current TEXTSTYLE. Z values are kept as
// passed.
class Block {
public:
    virtual ~Block() = default;

    virtual QString Name() = 0;
    virtual Point3 Origin() = 0;  // base point of a definition
    virtual void setOrigin(const Point3& origin) = 0;
    virtual int Count() = 0;
    virtual EntityPtr Item(int index) = 0;  // drawing order; out of range: KeyNotFound
    virtual bool IsLayout() = 0;            // model and paper space

    // Left/baseline text, rotation 0, width factor 1. h <= 0 fails InvalidInput; "" accepted.
    virtual std::shared_ptr<Text> AddText(const QString& text, const Point3& insertionPoint, double height) = 0;
    // The height as the automation converts a text argument: not a number fails InvalidInput.
    virtual std::shared_ptr<Text> AddText(const QString& text, const Point3& insertionPoint, const QString& height) = 0;
    virtual std::shared_ptr<MText> AddMText(const Point3& insertionPoint, double width, const QString& text) = 0;
    virtual std::shared_ptr<Line> AddLine(const Point3& start, const Point3& end) = 0;
    virtual std::shared_ptr<Circle> AddCircle(const Point3& center, double radius) = 0;  // r <= 0: InvalidInput
    // Counter-clockwise from startAngle to endAngle (radians). r <= 0: InvalidInput.
    virtual std::shared_ptr<Arc> AddArc(const Point3& center, double radius, double startAngle, double endAngle) = 0;
    virtual std::shared_ptr<Point> AddPoint(const Point3& at) = 0;
    // Old-style 2D polyline from flat triples; fewer than 2 vertices: InvalidInput.
    virtual std::shared_ptr<Polyline> AddPolyline(const std::vector<double>& xyzTriples) = 0;
    // Open lightweight polyline at elevation 0 from flat pairs; fewer than 2 vertices: InvalidInput.
    virtual std::shared_ptr<LWPolyline> AddLightWeightPolyline(const std::vector<double>& xyPairs) = 0;
    virtual std::shared_ptr<Solid> AddSolid(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) = 0;
    // A reference to the definition found by name without regard to case (unknown: KeyNotFound).
    // The reference gets one attribute per attribute definition, with its default text.
    // Six arguments from release 15 on, five (no Z scale) below; the other form fails
    // NotSupported in the strict profile.
    virtual std::shared_ptr<BlockReference> InsertBlock(const Point3& insertionPoint, const QString& name,
                                                        double xScale, double yScale, double zScale,
                                                        double rotation) = 0;
    virtual std::shared_ptr<BlockReference> InsertBlock(const Point3& insertionPoint, const QString& name,
                                                        double xScale, double yScale, double rotation) = 0;
    // An attribute definition (mode flags are kept, not interpreted).
    virtual std::shared_ptr<AttributeDefinition> AddAttribute(double height, int mode, const QString& prompt,
                                                              const Point3& insertionPoint, const QString& tag,
                                                              const QString& defaultValue) = 0;

    // Not an automation member: takes in an entity built by a fixture or a file loader (any
    // class), as the Add* members do, keeping its own layer, colour and style. An entity that
    // another container holds fails InvalidInput.
    virtual EntityPtr AddEntity(const EntityPtr& entity) = 0;
};

using BlockPtr = std::shared_ptr<Block>;

}  // namespace cad
