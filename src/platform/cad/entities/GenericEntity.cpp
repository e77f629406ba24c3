#include "platform/cad/entities/GenericEntity.h"

namespace cad {

std::shared_ptr<GenericEntity> GenericEntity::create(const QString& dxfType, const QString& className,
                                                     const std::vector<Point3>& outline) {
    std::shared_ptr<GenericEntity> g(new GenericEntity);
    g->type_ = dxfType.toUpper();
    g->className_ = className;
    g->outline_ = outline;
    return g;
}

std::shared_ptr<Entity> GenericEntity::clone() const { return create(type_, className_, outline_); }

geometry::Shape GenericEntity::shape() const {
    geometry::Shape shape;
    if (outline_.size() == 1) shape.addPoint(outline_.front());
    for (std::size_t i = 0; i + 1 < outline_.size(); ++i) shape.addSegment(outline_[i], outline_[i + 1]);
    return shape;
}

void GenericEntity::translate(const Point3& delta) {
    for (auto& p : outline_) p = p + delta;
}

void GenericEntity::rotateAbout(const Point3& base, double angle) {
    for (auto& p : outline_) p = rotatedAbout(p, base, angle);
}

}  // namespace cad
