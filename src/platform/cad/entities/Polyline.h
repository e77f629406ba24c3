#pragma once

#include "platform/cad/Entity.h"

#include <array>

namespace cad {

// An old-style polyline (POLYLINE): 2D ("AcDb2dPolyline"), 3D ("AcDb3dPolyline") or a
// polygon or polyface mesh ("AcDbPolygonMesh"). Coordinates are flat triples, lower bound 0;
// a 2D polyline's lie in its own plane (its Normal, the extrusion), at its elevation, as
// LWPolyline's do. Segments and bulges as for LWPolyline. Mesh members (MVertexCount ...)
// are fixture values read by name.
class Polyline : public Entity {
public:
    enum class Kind { Plane2d, Space3d, Mesh };

    // How a mesh's vertices are joined: a polygon mesh's grid of `m` rows of `n` vertices,
    // closed across the rows and along them as the flags say; or a polyface mesh's faces, each
    // up to four vertex numbers counted from 1 (0 for none), a negative number starting an
    // edge that is not shown.
    struct MeshLayout {
        int m = 0, n = 0;
        bool closedM = false, closedN = false;
        std::vector<std::array<int, 4>> faces;
    };

    // Fewer than 2 vertices (or a count of values not divisible by 3) fails InvalidInput.
    static std::shared_ptr<Polyline> create(const std::vector<double>& xyzTriples, Kind kind = Kind::Plane2d);

    Kind kind() const;
    std::vector<double> Coordinates() const;
    void setCoordinates(const std::vector<double>& xyzTriples);
    Point3 Coordinate(int index) const;
    bool Closed() const;
    void setClosed(bool closed);
    void SetWidth(int segment, double startWidth, double endWidth);  // 2D only; rules as LWPolyline
    void GetWidth(int segment, double& startWidth, double& endWidth) const;
    double GetBulge(int vertex) const;      // 0 for a 3D polyline or a mesh
    void SetBulge(int vertex, double bulge);  // 2D only; a bad index fails InvalidInput
    std::int16_t Type() const;  // 0 simple
    double Length() const;
    double Area() const;
    Point3 Normal() const;
    double Thickness() const;

    QString dxfType() const override { return QStringLiteral("POLYLINE"); }
    // The curve as drawn: through the vertices a spline fit made (the frame's control points
    // left out), its bulges arcs; a mesh's grid or its faces' shown edges.
    geometry::Shape shape() const override;
    // The curve of a 2D polyline in its own plane (its Normal's system), its bulges arcs there;
    // shape() for the other kinds.
    geometry::Shape planeShape() const;

    // The control points of a spline-fit polyline (its frame), flagged per vertex; the curve
    // runs through the others.
    void setFrameVertices(std::vector<bool> frame);
    bool hasFrame() const;
    // The frame as straight segments, in world terms; empty without one.
    geometry::Shape frameShape() const;
    // Each segment of the drawn curve in its order: the vertex it starts at, in world terms,
    // and its widths.
    struct CurveSegment {
        Point3 start;
        double startWidth = 0.0, endWidth = 0.0;
    };
    std::vector<CurveSegment> curveSegments() const;

    void setMeshLayout(MeshLayout layout);
    const MeshLayout& meshLayout() const { return mesh_; }

protected:
    Polyline() = default;
    QString className() const override;
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(Polyline)
    std::size_t heldBytes() const override {
        return (xyz_.capacity() + startWidths_.capacity() + endWidths_.capacity() + bulges_.capacity()) *
                   sizeof(double) +
               frame_.capacity() / 8 + mesh_.faces.capacity() * sizeof(std::array<int, 4>);
    }
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;
    int segmentCount() const;

private:
    Point3 vertex(int index) const { return {xyz_[3 * index], xyz_[3 * index + 1], xyz_[3 * index + 2]}; }
    double bulgeAt(int vertex) const { return bulges_.empty() ? 0.0 : bulges_[vertex]; }
    // The vertices the curve runs through, in order.
    std::vector<int> curveVertices() const;
    geometry::Shape meshShape() const;

    Kind kind_ = Kind::Plane2d;
    std::vector<double> xyz_;
    std::vector<double> startWidths_;
    std::vector<double> endWidths_;
    std::vector<double> bulges_;  // one per vertex; empty while all are 0
    std::vector<bool> frame_;     // one per vertex; empty without a frame
    MeshLayout mesh_;
    bool closed_ = false;
};

}  // namespace cad
