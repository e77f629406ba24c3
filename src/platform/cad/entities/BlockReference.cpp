/*
 * Implements the block reference: a named block placed by insertion point, three scale factors, a
 * rotation and the extrusion plane, with its own attribute entities and an optional column and row
 * array. Geometry comes through the owner: shape asks blockContent for the definition's entities
 * and places each one's shape through a Placement, while box asks blockBox for the definition's
 * box and places only its corners. Two thread-local counters shared by nested shape calls bound
 * that work, a nesting depth and a budget of pieces refilled by the outermost call. Moves, turns
 * and state copies carry the attributes along.
 */
#include "platform/cad/entities/BlockReference.h"

#include "platform/cad/EntityOwner.h"
#include "platform/cad/Error.h"
#include "platform/cad/geometry/Ocs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

// Nesting depth while a reference's extents are computed; a definition that (directly or not)
// refers to itself stops here instead of recursing for ever.
thread_local int nesting = 0;
// At depth 16 a reference adds no block content, only its attributes, so a block that refers to
// itself stops after 16 levels.
constexpr int kMaxNesting = 16;
// Pieces one reference's geometry may grow to, nested references included; past that its
// geometry is its box, so that blocks nested many levels deep cost bounded work.
constexpr std::size_t kMaxExpandedPieces = 200'000;
// Refilled by each outermost shape call and spent by every nested one; 0 means the expansion was
// cut short.
thread_local std::size_t piecesLeft = 0;

std::size_t piecesOf(const geometry::Shape& shape) {
    return shape.segments.size() + shape.arcs.size() + shape.regions.size() + shape.points.size();
}

struct Placement {
    Point3 origin, insertion;
    double xs, ys, zs, rotation;
    geometry::Ocs plane;  // the reference's own: scaled and turned in it

    // Block coordinates are taken relative to the definition's origin, scaled per axis, turned
    // about that origin, carried into world space by the plane and moved to the insertion point.
    // With origin 0, X scale 2, rotation pi/2, insertion (10,0,0) and the world plane, (1,0,0)
    // becomes (2,0,0), then (0,2,0), then (10,2,0).
    Point3 apply(const Point3& p) const {
        const Point3 scaled{(p.x - origin.x) * xs, (p.y - origin.y) * ys, (p.z - origin.z) * zs};
        return plane.toWorld(rotatedAbout(scaled, {}, rotation)) + insertion;
    }
};

void placeShape(const geometry::Shape& in, const Placement& at, geometry::Shape& out) {
    // Arcs stay arcs only when X and Y scale agree, both are positive and the plane is the world
    // one; then a circle maps to a circle whose radius grows by the X scale and whose start turns
    // by the rotation.
    const bool similar =
        std::fabs(std::fabs(at.xs) - std::fabs(at.ys)) < 1e-12 && at.xs > 0 && at.ys > 0 && at.plane.isWorld();
    for (const auto& [isArc, index] : in.order) {
        if (!isArc) {
            out.addSegment(at.apply(in.segments[index].a), at.apply(in.segments[index].b));
            continue;
        }
        const geometry::Arc& a = in.arcs[index];
        if (similar) {
            out.addArc(at.apply(a.center), a.radius * at.xs, a.start + at.rotation, a.sweep);
            continue;
        }
        // Mirrored or unevenly scaled arcs become short straight pieces.
        const int pieces = std::max(4, static_cast<int>(std::ceil(64 * a.sweep / (2 * std::numbers::pi))));
        Point3 previous;
        for (int i = 0; i <= pieces; ++i) {
            const double t = a.start + a.sweep * i / pieces;
            const Point3 p =
                at.apply({a.center.x + a.radius * std::cos(t), a.center.y + a.radius * std::sin(t), a.center.z});
            if (i > 0) out.addSegment(previous, p);
            previous = p;
        }
    }
    for (const auto& r : in.regions) {
        std::vector<Point3> corners;
        for (const auto& c : r.corners) corners.push_back(at.apply(c));
        out.addRegion(std::move(corners));
    }
    for (const auto& p : in.points) out.addPoint(at.apply(p));
}

}  // namespace

std::shared_ptr<BlockReference> BlockReference::create(const QString& blockName, const Point3& insertionPoint,
                                                       double xScale, double yScale, double zScale, double rotation) {
    if (xScale == 0 || yScale == 0 || zScale == 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid scale"));
    auto r = makeEntity<BlockReference>();
    r->name_ = blockName;
    r->insertion_ = insertionPoint;
    r->xScale_ = xScale;
    r->yScale_ = yScale;
    r->zScale_ = zScale;
    r->rotation_ = rotation;
    return r;
}

std::shared_ptr<Entity> BlockReference::clone() const {
    auto r = create(name_, insertion_, xScale_, yScale_, zScale_, rotation_);
    r->setArray(columns_, rows_, columnSpacing_, rowSpacing_);
    for (const auto& a : attributes_) {
        // Each attribute becomes a new object with its common properties copied as well, so the
        // copy shares no attribute with this reference.
        auto copy = std::static_pointer_cast<Attribute>(static_cast<const Entity&>(*a).clone());
        static_cast<const Entity&>(*a).copyCommonTo(*copy);
        r->attributes_.push_back(copy);
    }
    return r;
}

Entity* BlockReference::placeState(void* memory) const {
    // placeStateOf copies the vector of attribute pointers; each pointer is then replaced by a new
    // attribute carrying the old one's state, so the stored state owns copies that later edits of
    // the live attributes cannot reach.
    auto* copy = static_cast<BlockReference*>(placeStateOf(*this, memory));
    for (auto& attribute : copy->attributes_) {
        const Entity& own = *attribute;
        auto state = std::static_pointer_cast<Attribute>(own.clone());
        static_cast<Entity&>(*state).assignState(own);
        attribute = std::move(state);
    }
    return copy;
}

std::size_t BlockReference::heldBytes() const {
    std::size_t bytes = attributes_.capacity() * sizeof(attributes_.front());
    for (const auto& attribute : attributes_) {
        const Entity& own = *attribute;
        bytes += own.stateSize() + own.heldBytes();
    }
    return bytes;
}

void BlockReference::assignState(const Entity& from) {
    // The base assignment replaces attributes_ with the other reference's pointers; those are set
    // aside and this reference's own objects restored, so attributes handed out by GetAttributes
    // stay the live ones. States are copied pair by pair up to the shorter list, and the count
    // stays this reference's own.
    const std::vector<std::shared_ptr<Attribute>> own = attributes_;
    assignStateOf(*this, from);
    const std::vector<std::shared_ptr<Attribute>> theirs = std::move(attributes_);
    attributes_ = own;
    for (std::size_t i = 0; i < own.size() && i < theirs.size(); ++i)
        static_cast<Entity&>(*own[i]).assignState(*theirs[i]);
}

QString BlockReference::Name() const {
    use("Name");
    return name_;
}

Point3 BlockReference::InsertionPoint() const {
    use("InsertionPoint");
    return insertion_;
}

void BlockReference::setInsertionPoint(const Point3& point) {
    modify("setInsertionPoint");
    translate(point - insertion_);
    changed();
}

double BlockReference::XScaleFactor() const {
    use("XScaleFactor");
    return xScale_;
}

void BlockReference::setXScaleFactor(double scale) {
    modify("setXScaleFactor");
    if (scale == 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid scale"));
    xScale_ = scale;
    changed();
}

double BlockReference::YScaleFactor() const {
    use("YScaleFactor");
    return yScale_;
}

void BlockReference::setYScaleFactor(double scale) {
    modify("setYScaleFactor");
    if (scale == 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid scale"));
    yScale_ = scale;
    changed();
}

double BlockReference::ZScaleFactor() const {
    use("ZScaleFactor");
    return zScale_;
}

void BlockReference::setZScaleFactor(double scale) {
    modify("setZScaleFactor");
    if (scale == 0) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid scale"));
    zScale_ = scale;
    changed();
}

double BlockReference::Rotation() const {
    use("Rotation");
    return rotation_;
}

void BlockReference::setRotation(double radians) {
    modify("setRotation");
    // Turning by the difference about the insertion point turns the attributes with the block;
    // rotation_ itself changes inside rotateAbout.
    rotateAbout(insertion_, radians - rotation_);
    changed();
}

bool BlockReference::HasAttributes() const {
    use("HasAttributes");
    return !attributes_.empty();
}

std::vector<std::shared_ptr<Attribute>> BlockReference::GetAttributes() const {
    use("GetAttributes");
    return attributes_;
}

Point3 BlockReference::Normal() const {
    use("Normal");
    return extrusion();
}

void BlockReference::addAttribute(const std::shared_ptr<Attribute>& attribute) {
    attributes_.push_back(attribute);
    changed();
}

void BlockReference::setArray(int columns, int rows, double columnSpacing, double rowSpacing) {
    // Counts below 1 become 1 and non-finite spacings become 0, so the array steps stay finite for
    // a finite rotation.
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    columnSpacing_ = std::isfinite(columnSpacing) ? columnSpacing : 0.0;
    rowSpacing_ = std::isfinite(rowSpacing) ? rowSpacing : 0.0;
    changed();
}

Point3 BlockReference::columnStep() const {
    // Steps follow the rotated X and Y axes in world XY: rotation pi/2 and column spacing 5 give
    // about (0, 5, 0), and the row step is then (-rowSpacing, 0, 0).
    return {columnSpacing_ * std::cos(rotation_), columnSpacing_ * std::sin(rotation_), 0.0};
}

Point3 BlockReference::rowStep() const {
    return {-rowSpacing_ * std::sin(rotation_), rowSpacing_ * std::cos(rotation_), 0.0};
}

QString BlockReference::filterBlockName() const { return name_; }

// Returns a 2D affine map (a, b, c, d, e, f) with x' = a x + c y + e and y' = b x + d y + f from
// block to world XY, chosen so that origin lands on the insertion point. With rotation 0, scales 2
// and 3, insertion (10,20) and origin (1,1): axes (2,0) and (0,3), e = 8, f = 17, and (1,1) maps
// to (10,20).
std::array<double, 6> BlockReference::placementFrom(const Point3& origin) const {
    const geometry::Ocs plane(extrusion());
    const double c = std::cos(rotation_), s = std::sin(rotation_);
    const Point3 xAxis = plane.toWorld({xScale_ * c, xScale_ * s, 0.0});
    const Point3 yAxis = plane.toWorld({-yScale_ * s, yScale_ * c, 0.0});
    return {xAxis.x,
            xAxis.y,
            yAxis.x,
            yAxis.y,
            insertion_.x - (xAxis.x * origin.x + yAxis.x * origin.y),
            insertion_.y - (xAxis.y * origin.x + yAxis.y * origin.y)};
}

geometry::Shape BlockReference::shape() const {
    geometry::Shape shape;
    Point3 origin;
    std::vector<EntityPtr> content;
    const bool outermost = nesting == 0;
    if (outermost) piecesLeft = kMaxExpandedPieces;
    // Without an owner, past the depth limit, with the budget spent or when the owner knows no
    // such block, no content is added here.
    if (owner() && nesting < kMaxNesting && piecesLeft > 0 && owner()->blockContent(name_, origin, content)) {
        ++nesting;
        const Placement at{origin, insertion_, xScale_, yScale_, zScale_, rotation_, geometry::Ocs(extrusion())};
        for (const auto& e : content) {
            if (piecesLeft == 0) break;
            if (e->isErased()) continue;
            // Attribute definitions are shown through the references' attributes.
            if (e->dxfType() == QLatin1String("ATTDEF")) continue;
            const geometry::Shape part = e->shape();
            const std::size_t pieces = piecesOf(part);
            // Subtraction saturates at 0: with 50,000 pieces left, a part of 60,000 is still
            // placed in full and leaves the budget at 0, which makes the outermost call fall back
            // to the box.
            piecesLeft = pieces < piecesLeft ? piecesLeft - pieces : 0;
            placeShape(part, at, shape);
        }
        --nesting;
    }
    // Once the budget is gone the partial expansion is dropped and the box returned as a flat
    // rectangle at the insertion height, without separate attribute shapes; an invalid box gives
    // an empty shape.
    if (outermost && piecesLeft == 0) {
        // Too much to expand: the reference stands as its box.
        const geometry::Box around = box();
        shape = geometry::Shape();
        if (around.valid)
            shape.addRegion({{around.minX, around.minY, insertion_.z},
                             {around.maxX, around.minY, insertion_.z},
                             {around.maxX, around.maxY, insertion_.z},
                             {around.minX, around.maxY, insertion_.z}});
        return shape;
    }
    for (const auto& a : attributes_) shape.append(a->shape());
    return shape;
}

geometry::Box BlockReference::box() const {
    geometry::Box around;
    Point3 origin;
    geometry::Box content;
    // Without an owner or a known block the box comes from the expanded shape; otherwise only the
    // four corners of the definition's box are placed, giving a box around the turned box rather
    // than around the turned content.
    if (!owner() || !owner()->blockBox(name_, origin, content)) return shape().box();
    if (content.valid) {
        const Placement at{origin, insertion_, xScale_, yScale_, zScale_, rotation_, geometry::Ocs(extrusion())};
        for (const double x : {content.minX, content.maxX})
            for (const double y : {content.minY, content.maxY}) {
                const Point3 p = at.apply({x, y, origin.z});
                around.add(p.x, p.y);
            }
    }
    for (const auto& a : attributes_) around.add(a->shape().box());
    if (around.valid && (columns_ > 1 || rows_ > 1)) {
        // The array reaches from the first place to the last column and row.
        const Point3 far = columnStep() * (columns_ - 1) + rowStep() * (rows_ - 1);
        const Point3 across = columnStep() * (columns_ - 1), up = rowStep() * (rows_ - 1);
        geometry::Box all = around;
        for (const Point3& d : {across, up, far}) {
            all.add(around.minX + d.x, around.minY + d.y);
            all.add(around.maxX + d.x, around.maxY + d.y);
        }
        return all;
    }
    return around;
}

void BlockReference::translate(const Point3& delta) {
    insertion_ = insertion_ + delta;
    for (const auto& a : attributes_) static_cast<Entity&>(*a).translate(delta);
}

void BlockReference::rotateAbout(const Point3& base, double angle) {
    insertion_ = rotatedAbout(insertion_, base, angle);
    // Each attribute is turned about the same base, so it keeps its place on the block.
    rotation_ += turnExtrusion(angle);
    for (const auto& a : attributes_) static_cast<Entity&>(*a).rotateAbout(base, angle);
}

const MemberTable& BlockReference::members() const {
    static const MemberTable table = commonMembers().with({
        member<&BlockReference::Name>("Name"),
        member<&BlockReference::InsertionPoint, &BlockReference::setInsertionPoint>("InsertionPoint"),
        member<&BlockReference::XScaleFactor, &BlockReference::setXScaleFactor>("XScaleFactor"),
        member<&BlockReference::YScaleFactor, &BlockReference::setYScaleFactor>("YScaleFactor"),
        member<&BlockReference::ZScaleFactor, &BlockReference::setZScaleFactor>("ZScaleFactor"),
        member<&BlockReference::Rotation, &BlockReference::setRotation>("Rotation"),
        member<&BlockReference::HasAttributes>("HasAttributes"),
        member<&BlockReference::Normal>("Normal"),
    });
    return table;
}

}  // namespace cad
