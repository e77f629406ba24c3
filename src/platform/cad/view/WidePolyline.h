#pragma once

#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/geometry/Shape.h"
#include "platform/cad/view/EntityGraphics.h"

#include <QPointF>

#include <variant>
#include <vector>

namespace cad::view {

// A segment of a polyline: the vertex it starts at and its widths there and at its end.
struct WideSegment {
    QPointF start;
    double startWidth = 0.0, endWidth = 0.0;
};

using WidePiece = std::variant<Segment, ArcStroke, Fill, Stroke>;

// What a polyline whose segments have widths is drawn as, its curve `path` given piece by
// piece (Shape::order) with a WideSegment for each: a segment of even width is a line that
// wide, one that tapers the band between its edges. Where two wide segments meet, the wedge
// between their outer edges is filled up to the point where those edges meet (a mitre), so
// the corner shows no notch; at a corner so sharp that this point lies far off, only up to
// the line between the edges' ends. A closed polyline has that corner at its first vertex too.
std::vector<WidePiece> widePolylinePieces(const geometry::Shape& path, const std::vector<WideSegment>& segments,
                                          bool closed);

// The same for a polyline on a tilted plane, whose arcs are no arcs seen from above: `path` and
// `segments` in the plane's own terms, at its height `elevation`. The pieces are laid out in
// the plane and come back in world terms as seen from above: its widths as filled bands, its
// arcs as short straight pieces.
std::vector<WidePiece> widePolylinePieces(const geometry::Shape& path, const std::vector<WideSegment>& segments,
                                          bool closed, const geometry::Ocs& plane, double elevation);

}  // namespace cad::view
