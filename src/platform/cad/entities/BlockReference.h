#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/entities/Attribute.h"

#include <array>

namespace cad {

// A block reference (INSERT, "AcDbBlockReference"). Name is the definition's name as stored
// in Blocks. InsertionPoint is a world point; Rotation turns the definition in the plane of
// Normal. Extents: the definition's entities moved by - base point, scaled, rotated by
// Rotation and moved to InsertionPoint, plus the attributes. Attributes move, rotate and are
// copied with the reference; erasing the reference erases them.
class BlockReference final : public Entity {
public:
    static std::shared_ptr<BlockReference> create(const QString& blockName, const Point3& insertionPoint,
                                                  double xScale = 1.0, double yScale = 1.0, double zScale = 1.0,
                                                  double rotation = 0.0);

    QString Name() const;
    Point3 InsertionPoint() const;
    void setInsertionPoint(const Point3& point);
    double XScaleFactor() const;
    void setXScaleFactor(double scale);  // 0 fails InvalidInput
    double YScaleFactor() const;
    void setYScaleFactor(double scale);
    double ZScaleFactor() const;
    void setZScaleFactor(double scale);
    double Rotation() const;
    void setRotation(double radians);
    bool HasAttributes() const;
    // The attribute references in attribute order; empty when none.
    std::vector<std::shared_ptr<Attribute>> GetAttributes() const;
    Point3 Normal() const;

    // Host side: appends an attribute reference (the host does it when it inserts a
    // definition with attribute definitions; fixtures may add more).
    void addAttribute(const std::shared_ptr<Attribute>& attribute);
    // Unchecked read of the attributes for the host's own upkeep.
    const std::vector<std::shared_ptr<Attribute>>& attributes() const { return attributes_; }
    // Host side: an array reference (MINSERT) places its block `columns` by `rows` times,
    // `columnSpacing` and `rowSpacing` apart along the reference's own axes; its attributes
    // stand at the first place and are shown again at each. Counts below 1 are taken as 1.
    void setArray(int columns, int rows, double columnSpacing, double rowSpacing);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    double columnSpacing() const { return columnSpacing_; }
    double rowSpacing() const { return rowSpacing_; }
    // The step from one column (row) to the next in drawing coordinates.
    Point3 columnStep() const;
    Point3 rowStep() const;

    QString dxfType() const override { return QStringLiteral("INSERT"); }
    geometry::Shape shape() const override;
    geometry::Box box() const override;
    QString filterBlockName() const override;
    // The placement of the definition (base point `origin`) seen from above, as the map
    // x' = m[0] x + m[2] y + m[4], y' = m[1] x + m[3] y + m[5]: scaled, turned and, with an
    // extrusion other than +Z, mirrored or tilted into the reference's plane.
    std::array<double, 6> placementFrom(const Point3& origin) const;

protected:
    BlockReference() = default;
    QString className() const override { return QStringLiteral("AcDbBlockReference"); }
    std::shared_ptr<Entity> clone() const override;
    std::size_t stateSize() const override { return sizeof(BlockReference); }
    // With copies of its attributes, not the attributes themselves.
    Entity* placeState(void* memory) const override;
    std::size_t heldBytes() const override;
    // Keeps its attribute objects: each takes back its own state.
    void assignState(const Entity& from) override;
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;
    template <class>
    friend struct cad::EntityAllocator;

private:
    QString name_;
    Point3 insertion_;
    double xScale_ = 1.0, yScale_ = 1.0, zScale_ = 1.0;
    double rotation_ = 0.0;
    int columns_ = 1, rows_ = 1;
    double columnSpacing_ = 0.0, rowSpacing_ = 0.0;
    std::vector<std::shared_ptr<Attribute>> attributes_;
};

}  // namespace cad
