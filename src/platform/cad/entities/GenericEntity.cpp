/*
 * Represents any entity type without a class of its own. It holds an uppercased type name, a class
 * name and an outline of points. It also holds named stored members, each tagged with a Motion
 * that says whether translate and rotate shift it, turn it or leave it. Optional viewport and
 * table data are moved along with the outline. recordMotion_ accumulates the same moves so that
 * placed and turned can bring values read from the record to where the entity now stands. The
 * moves_ and turns_ flags decide whether translate and rotateAbout proceed or fail.
 */
#include "platform/cad/entities/GenericEntity.h"

#include "platform/cad/EntityOwner.h"

#include <cmath>

namespace cad {

std::shared_ptr<GenericEntity> GenericEntity::create(const QString& dxfType, const QString& className,
                                                     const std::vector<Point3>& outline) {
    auto g = makeEntity<GenericEntity>();
    // Uppercasing makes the type match the DXF form whatever case the caller used.
    g->type_ = dxfType.toUpper();
    g->className_ = className;
    g->outline_ = outline;
    return g;
}

std::shared_ptr<Entity> GenericEntity::clone() const {
    auto copy = create(type_, className_, outline_);
    copy->stored_ = stored_;
    copy->coordinates_ = coordinates_;
    copy->unbounded_ = unbounded_;
    copy->drawn_ = drawn_;
    copy->masking_ = masking_;
    copy->viewport_ = viewport_;
    copy->table_ = table_;
    copy->record_ = record_;
    copy->recordMotion_ = recordMotion_;
    return copy;
}

// Applies every move and turn made since reading to a point as it was read.
Point3 GenericEntity::placed(const Point3& asRead) const { return recordMotion_.place(asRead); }

// Like placed, but for a direction, which turns and does not shift.
Point3 GenericEntity::turned(const Point3& asRead) const { return recordMotion_.direction(asRead); }

void GenericEntity::setStoredMember(const QString& name, const Variant& value, Motion motion) {
    for (auto& stored : stored_) {
        if (stored.name.compare(name, Qt::CaseInsensitive) == 0) {
            // A case-insensitive match replaces the entry in place, keeping its position. The new
            // spelling of the name is taken.
            stored = {name, value, motion};
            return;
        }
    }
    stored_.push_back({name, value, motion});
}

void GenericEntity::setCoordinatesFromOutline() { coordinates_ = true; }

void GenericEntity::setUnbounded() { unbounded_ = true; }

void GenericEntity::setNotDrawn() { drawn_ = false; }

geometry::Shape GenericEntity::shape() const {
    geometry::Shape shape;
    // A single point is kept as a point; with two or more points the loop below joins each
    // consecutive pair. An empty outline gives an empty shape.
    if (outline_.size() == 1) shape.addPoint(outline_.front());
    for (std::size_t i = 0; i + 1 < outline_.size(); ++i) shape.addSegment(outline_[i], outline_[i + 1]);
    return shape;
}

geometry::Box GenericEntity::box() const {
    geometry::Box around = shape().box();
    Point3 origin;
    geometry::Box content;
    if (!table_ || !owner() || !owner()->blockBox(table_->block, origin, content) || !content.valid) return around;
    // The table's block content is turned by the angle of its direction and placed at its
    // insertion point. For example, direction (0,1) gives c = 0 and s = 1, so a block corner at x
    // = 2, y = 0 lands 2 above the insertion.
    const double angle = std::atan2(table_->direction.y, table_->direction.x);
    const double c = std::cos(angle), s = std::sin(angle);
    // All four corners of the block's box are taken relative to its base point, so the result
    // encloses the turned block together with the outline.
    for (const double x : {content.minX - origin.x, content.maxX - origin.x})
        for (const double y : {content.minY - origin.y, content.maxY - origin.y})
            around.add(table_->insertion.x + c * x - s * y, table_->insertion.y + s * x + c * y);
    return around;
}

QString GenericEntity::refusal(const QString& done) const {
    // Chooses the article from the type's first letter: IMAGE gives "An", LINE would give "A". An
    // empty type gives "A".
    const bool vowel = !type_.isEmpty() && QStringLiteral("AEIOU").contains(type_.front().toUpper());
    return QStringLiteral("%1 %2 (handle %3) cannot be %4")
        .arg(vowel ? QStringLiteral("An") : QStringLiteral("A"), type_, handleText(), done);
}

void GenericEntity::translate(const Point3& delta) {
    // The check comes before any change, so a refused move leaves the entity as it was.
    if (!moves_) fail(ErrorKind::InvalidInput, refusal(QStringLiteral("moved")));
    if (viewport_) viewport_->center = viewport_->center + delta;
    if (table_) table_->insertion = table_->insertion + delta;
    for (auto& p : outline_) p = p + delta;
    for (auto& stored : stored_)
        if (stored.motion == Motion::Moves) stored.value = stored.value.toPoint() + delta;
    recordMotion_.moveBy(delta);
}

void GenericEntity::rotateAbout(const Point3& base, double angle) {
    // Turning needs both flags, because turning about a base point also moves the entity.
    if (!moves_ || !turns_) fail(ErrorKind::InvalidInput, refusal(QStringLiteral("turned")));
    if (viewport_) viewport_->center = rotatedAbout(viewport_->center, base, angle);
    if (table_) {
        table_->insertion = rotatedAbout(table_->insertion, base, angle);
        // The direction is a vector, so it turns about the origin.
        table_->direction = rotatedAbout(table_->direction, Point3{}, angle);
    }
    for (auto& p : outline_) p = rotatedAbout(p, base, angle);
    recordMotion_.turnAbout(base, angle);
    for (auto& stored : stored_) {
        if (stored.motion == Motion::Moves) stored.value = rotatedAbout(stored.value.toPoint(), base, angle);
        if (stored.motion == Motion::Turns) stored.value = rotatedAbout(stored.value.toPoint(), Point3{}, angle);
    }
}

bool GenericEntity::readMember(const QString& lowerName, Variant& value) const {
    // lowerName is compared as given, so callers pass it already lowercased. Coordinates are
    // answered only when setCoordinatesFromOutline has been called.
    if (coordinates_ && lowerName == QLatin1String("coordinates")) {
        std::vector<double> xyz;
        // Flattened as x, y, z for each outline point in order, so n points give 3n numbers.
        for (const auto& p : outline_) xyz.insert(xyz.end(), {p.x, p.y, p.z});
        value = Variant(std::move(xyz));
        return true;
    }
    for (const auto& stored : stored_) {
        // The first stored name that matches in lowercase wins.
        if (stored.name.toLower() == lowerName) {
            value = stored.value;
            return true;
        }
    }
    return false;
}

std::vector<QString> GenericEntity::memberNames() const {
    std::vector<QString> names;
    // Coordinates comes first when present, and the stored members follow in the order they were
    // added.
    if (coordinates_) names.push_back(QStringLiteral("Coordinates"));
    for (const auto& stored : stored_) names.push_back(stored.name);
    return names;
}

}  // namespace cad
