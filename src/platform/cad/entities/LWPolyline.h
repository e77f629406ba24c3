#pragma once

#include "platform/cad/Entity.h"

namespace cad {

// A lightweight polyline (LWPOLYLINE, "AcDbPolyline"): XY vertices at one Elevation.
// Coordinates are flat X, Y pairs, lower bound 0. Segment i runs from vertex i to i + 1; a
// closed polyline has the closing segment n - 1 (vertex n - 1 back to 0). A segment with a
// bulge b is an arc whose included angle is 4 atan(b) (positive counter-clockwise).
class LWPolyline : public Entity {
public:
    // Fewer than 2 vertices (or an odd count of values) fails InvalidInput.
    static std::shared_ptr<LWPolyline> create(const std::vector<double>& xyPairs);

    std::vector<double> Coordinates() const;
    void setCoordinates(const std::vector<double>& xyPairs);  // same refusals as create
    Point3 Coordinate(int index) const;                       // X, Y, Elevation; a bad index fails InvalidInput
    int NumberOfVertices() const;
    double Elevation() const;
    void setElevation(double z);
    bool Closed() const;
    void setClosed(bool closed);
    // Segment index 0 .. n-2 (n-1 when closed); a bad index or a negative width fails
    // InvalidInput.
    void SetWidth(int segment, double startWidth, double endWidth);
    void GetWidth(int segment, double& startWidth, double& endWidth) const;
    double GetBulge(int vertex) const;
    void SetBulge(int vertex, double bulge);
    double ConstantWidth() const;
    double Length() const;
    double Area() const;  // of the closed outline, straight segments
    Point3 Normal() const;
    double Thickness() const;

    // Without a host call, for the host's own use: the flat X, Y pairs, whether it is closed,
    // and whether it is straight and thin (no vertex with a bulge, no segment with a width).
    const std::vector<double>& xyPairs() const { return xy_; }
    bool isClosed() const { return closed_; }
    bool straightAndThin() const;

    QString dxfType() const override { return QStringLiteral("LWPOLYLINE"); }
    geometry::Shape shape() const override;
    // The curve in the polyline's own plane (its extrusion's system), its bulges arcs there.
    geometry::Shape planeShape() const;

protected:
    LWPolyline() = default;
    QString className() const override { return QStringLiteral("AcDbPolyline"); }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(LWPolyline)
    std::size_t heldBytes() const override {
        return (xy_.capacity() + bulges_.capacity() + widths_.capacity()) * sizeof(double);
    }
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    const MemberTable& members() const override;
    int segmentCount() const;

private:
    double bulgeAt(int vertex) const { return bulges_.empty() ? 0.0 : bulges_[vertex]; }

    // Most polylines have neither bulges nor widths: those lists stay empty (all 0) until a
    // value other than 0 is set.
    std::vector<double> xy_;
    std::vector<double> bulges_;  // one per vertex
    std::vector<double> widths_;  // start and end width per vertex (segment starting there)
    double elevation_ = 0.0;
    bool closed_ = false;
};

}  // namespace cad
