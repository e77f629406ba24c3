#pragma once

#include "platform/cad/Point3.h"

#include <algorithm>
#include <vector>

namespace cad::geometry {

// Axis-aligned box in XY.
struct Box {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool valid = false;

    // Inline: a box is grown point by point wherever geometry is measured.
    void add(double x, double y) {
        if (!valid) {
            minX = maxX = x;
            minY = maxY = y;
            valid = true;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void add(const Box& other);
    bool contains(const Box& inner) const;            // border inclusive, with a rounding tolerance of 1e-9 relative
    bool overlaps(const Box& other) const;            // touching counts
    static Box of(const Point3& a, const Point3& b);  // corners in any order
};

// A straight piece of an entity (line, polyline segment, edge of nothing else).
struct Segment {
    Point3 a, b;
};

// A circular piece: counter-clockwise from `start` through `sweep` radians (2 pi = circle),
// in the plane Z = center.z.
struct Arc {
    Point3 center;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
};

// A filled convex area (text box, solid, image frame, the boxes of hatches and dimensions):
// it is selected by a crossing window that overlaps it, and never intersects anything.
struct Region {
    std::vector<Point3> corners;
};

// The geometry of an entity as the host computes with it. Curves are in order along the
// entity from its start, which gives IntersectWith its order. Selection works on the XY
// projection; IntersectWith keeps Z (curves at different elevations do not meet).
struct Shape {
    std::vector<Segment> segments;
    std::vector<Arc> arcs;
    std::vector<Region> regions;
    std::vector<Point3> points;
    // Order of the curves along the entity: for each curve, (isArc, index).
    std::vector<std::pair<bool, int>> order;

    void addSegment(const Point3& a, const Point3& b);
    void addArc(const Point3& center, double radius, double start, double sweep);
    void addRegion(std::vector<Point3> corners);
    void addPoint(const Point3& p);
    void append(const Shape& other);
    bool empty() const;

    Box box() const;
};

// A polyline segment from a to b: straight for bulge 0, else the arc whose included angle is
// 4 atan(bulge) (positive = counter-clockwise from a to b).
void addBulgedSegment(Shape& shape, const Point3& a, const Point3& b, double bulge);
// Length of such a segment.
double bulgedLength(const Point3& a, const Point3& b, double bulge);

// Window selection: the extents lie inside the rectangle (border inclusive).
bool insideWindow(const Shape& shape, const Box& window);
// Crossing selection: inside, or any part touches the rectangle (a zero-width rectangle is a
// segment and still selects what it touches). A circle that encloses the window without
// touching it is not selected; a region that covers the window is.
bool touchesWindow(const Shape& shape, const Box& window);
// The same for a shape of the one segment, without the shape: the answer is the shape's.
bool touchesWindow(const Segment& segment, const Box& window);
// Fence selection: any part touches any segment of the open point list.
bool touchesFence(const Shape& shape, const std::vector<Point3>& fence);
// Polygon selections (window polygon: every part inside; crossing polygon: inside or touching).
bool insidePolygon(const Shape& shape, const std::vector<Point3>& polygon);
bool touchesPolygon(const Shape& shape, const std::vector<Point3>& polygon);
// Does the shape come within `aperture` of the point (a single pick)?
bool nearPoint(const Shape& shape, const Point3& point, double aperture);

// Intersections of two shapes' curves, ordered along `first`, flat triples; end points count
// (tolerance 1e-9 relative to the sizes involved); collinear overlapping pieces give nothing.
std::vector<double> intersect(const Shape& first, const Shape& second);

}  // namespace cad::geometry
