#pragma once

// What every reader of bar-mark bubbles shares (the rebar tools and the rebar schedule): the
// plan geometry of the windows around a bubble, the bar mark read from the texts inside it,
// and the check-mark block that flags a bubble. Host calls work on AcadDoc.

#include "platform/cad/Cad.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace host {

// A point in the plan; every window corner lies at z 0.
struct PlanPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PlanPoint&) const = default;
};

// Two opposite corners of a crossing window, in the order they are handed to the host.
struct Window2 {
    PlanPoint first;
    PlanPoint second;
};

cad::Point3 AtZeroZ(PlanPoint p);

// The square around the bar mark: (cx - 0.707R, cy + 0.707R) to (cx + 0.707R, cy - 0.707R).
// 0.707 is the drafting factor, deliberately not 1/sqrt(2).
Window2 MarkWindow(PlanPoint centre, double radius);

// The view that shows all picked bubbles with room for their labels and detail texts to
// the right: (minX - 5R, minY - 5R) to (maxX + 30R, maxY + 5R). `centres` must not be empty.
Window2 ZoomWindowFor(const std::vector<PlanPoint>& centres, double radius);

// Zooms the view to the window: by the application from release 15 on, by the active
// viewport below it.
void ZoomHostWindow(const cad::Point3& first, const cad::Point3& second);

// Zooms to all bubbles of the set (ZoomWindowFor) and gives their centres in the set's
// order. The set must not be empty.
std::vector<PlanPoint> ZoomToBubbles(const cad::SelectionSetPtr& bubbles, double radius);

// TEXT or MTEXT.
const cad::FilterCodes& TextFilterCodes();
const cad::FilterValues& TextFilterValues();

// The centre of a circle (a bubble).
PlanPoint CentreOf(const cad::EntityPtr& circle);

// A mark written as two texts: the second follows the first when it begins with "-"
// ("12" and "-1" read 12-1), else it comes first ("A" and "12" read 12A). Both trimmed.
QString JoinBarMark(const QString& first, const QString& second);

// The bar mark from the texts of a mark window, in the set's order: the first text, joined
// with the second when there is one; further texts are ignored. The set must hold a text.
QString ReadBarMark(const cad::SelectionSetPtr& markTexts);

// ---- the check-mark block ------------------------------------------------------------------

// One 2D solid of the check-mark block: colour index and the four points in AddSolid order.
struct CheckMarkSolid {
    int colour;
    std::array<PlanPoint, 4> points;
};

// The tick drawn by the check-mark block, in block units, foot at the base point.
const std::array<CheckMarkSolid, 6>& CheckMarkSolids();

// Defined as "pm_check", inserted as "PM_CHECK" (block names do not depend on case).
inline const QString kCheckMarkBlockName = QStringLiteral("pm_check");
inline const QString kCheckMarkInsertName = QStringLiteral("PM_CHECK");

bool HasCheckMarkBlock();
// Adds the definition at (0, 0, 0) and its six solids with their colours.
void DefineCheckMarkBlock();
// A check mark at `at` with X and Y scale `scale`, rotation 0; from release 15 on with a Z
// scale of 1, below without one. The definition must exist.
std::shared_ptr<cad::BlockReference> InsertCheckMarkAt(PlanPoint at, double scale);

}  // namespace host
