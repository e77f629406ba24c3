#include "geometry/Flatten.h"

#include "platform/cad/Error.h"
#include "platform/cad/entities/Arc.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Circle.h"
#include "platform/cad/entities/Ellipse.h"
#include "platform/cad/entities/Hatch.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/Line.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Polyline.h"
#include "platform/cad/entities/Solid.h"
#include "platform/cad/entities/Text.h"

#include <functional>

namespace geometry {

namespace {

cad::Point3 OnZeroZ(cad::Point3 p) {
    p.z = 0;
    return p;
}

// A member the host fails to read, or a value it refuses, leaves the entity as it was; the
// first such failure is kept for the caller.
class Steps {
public:
    void Run(const std::function<void()>& step) {
        try {
            step();
        } catch (const cad::Error& error) {
            if (error.kind() == cad::ErrorKind::HostGone) throw;
            if (!first_) first_ = std::current_exception();
        }
    }
    std::exception_ptr First() const { return first_; }

private:
    std::exception_ptr first_;
};

void WritePoint(const cad::EntityPtr& e, const QString& member, const cad::Point3& p) {
    const bool start = member == QLatin1String("StartPoint");
    const bool end = member == QLatin1String("EndPoint");
    if (auto line = cad::entityAs<cad::Line>(e)) {
        if (start) line->setStartPoint(p);
        if (end) line->setEndPoint(p);
    } else if (auto arc = cad::entityAs<cad::Arc>(e)) {
        // An arc's end points are read-only: they follow its centre.
        if (member == QLatin1String("Center")) arc->setCenter(p);
    } else if (auto circle = cad::entityAs<cad::Circle>(e)) {
        if (member == QLatin1String("Center")) circle->setCenter(p);
    } else if (auto ellipse = cad::entityAs<cad::Ellipse>(e)) {
        if (member == QLatin1String("Center")) ellipse->setCenter(p);
    } else if (auto text = cad::entityAs<cad::Text>(e)) {
        if (member == QLatin1String("InsertionPoint")) text->setInsertionPoint(p);
    } else if (auto mtext = cad::entityAs<cad::MText>(e)) {
        if (member == QLatin1String("InsertionPoint")) mtext->setInsertionPoint(p);
    } else if (auto block = cad::entityAs<cad::BlockReference>(e)) {
        if (member == QLatin1String("InsertionPoint")) block->setInsertionPoint(p);
    }
}

// What stands at Z 0 already is not written again: a drawing that is flat already comes out of
// a run unchanged, with nothing to report and no step to take back.
void FlattenPoint(Steps& steps, const cad::EntityPtr& e, const QString& member) {
    if (!e->HasMember(member)) return;
    steps.Run([&] {
        const cad::Point3 p = e->Property(member).toPoint();
        if (p.z != 0) WritePoint(e, member, OnZeroZ(p));
    });
}

void WriteTriples(const cad::EntityPtr& e, const std::vector<double>& xyz) {
    if (auto polyline = cad::entityAs<cad::Polyline>(e))
        polyline->setCoordinates(xyz);
    else if (auto point = cad::entityAs<cad::Point>(e))
        point->setCoordinates({xyz.at(0), xyz.at(1), xyz.at(2)});
    else if (auto solid = cad::entityAs<cad::Solid>(e))
        solid->setCoordinates(xyz);
}

}  // namespace

std::exception_ptr FlattenToZeroZ(const cad::EntityPtr& e, const QString& className) {
    Steps steps;
    // a: both end points, skipped together when the start cannot be read
    if (e->HasMember(QStringLiteral("StartPoint"))) {
        steps.Run([&] {
            const cad::Point3 start = e->Property(QStringLiteral("StartPoint")).toPoint();
            if (start.z != 0) steps.Run([&] { WritePoint(e, QStringLiteral("StartPoint"), OnZeroZ(start)); });
            FlattenPoint(steps, e, QStringLiteral("EndPoint"));
        });
    }
    // b
    FlattenPoint(steps, e, QStringLiteral("Center"));
    // c
    if (e->HasMember(QStringLiteral("Elevation"))) {
        steps.Run([&] {
            if (e->Property(QStringLiteral("Elevation")).toDouble() == 0) return;
            if (auto polyline = cad::entityAs<cad::LWPolyline>(e))
                polyline->setElevation(0);
            else if (auto hatch = cad::entityAs<cad::Hatch>(e))
                hatch->setElevation(0);
        });
    }
    // d
    FlattenPoint(steps, e, QStringLiteral("InsertionPoint"));
    // e: a lightweight polyline's coordinates are X, Y pairs and are left alone
    if (className == QLatin1String("AcDbPolyline") || className == QLatin1String("AcDbPolylineLight"))
        return steps.First();
    if (!e->HasMember(QStringLiteral("Coordinates"))) return steps.First();
    steps.Run([&] {
        const std::vector<double> read = e->Property(QStringLiteral("Coordinates")).toDoubles();
        std::vector<double> flat(read.size(), 0.0);
        for (std::size_t i = 0; i + 1 < read.size(); i += 3) {
            flat[i] = read[i];
            flat[i + 1] = read[i + 1];
        }
        if (flat != read) WriteTriples(e, flat);
    });
    return steps.First();
}

}  // namespace geometry
