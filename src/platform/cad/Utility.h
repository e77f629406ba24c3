#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"

#include <QString>

namespace cad {

// Interactive requests of a drawing. Each asks the host's input source (a scripted queue in
// tests, the drawing window in the running program); one request at a time, and while one
// waits every other automation call fails HostBusy. Escape posted to the host's text window
// ends a waiting request with Cancelled.
//
//   user action                 GetPoint/GetCorner/GetAngle  GetEntity     GetString
//   Esc                         Cancelled                    Cancelled     Cancelled
//   Enter / Space / right click NoInput                      NoInput       returns ""
//   pick on empty space         (is a point)                 Missed        -
//
// The prompt is shown on the command line and recorded; an absent prompt shows nothing.
class Utility {
public:
    virtual ~Utility() = default;

    virtual Point3 GetPoint(const QString& prompt = {}) = 0;
    // With a rubber band from base.
    virtual Point3 GetPoint(const Point3& base, const QString& prompt = {}) = 0;
    // The opposite corner of a rectangle from base.
    virtual Point3 GetCorner(const Point3& base, const QString& prompt = {}) = 0;
    // The top-level entity under the pick box (a block reference for anything inside a block,
    // also for its attributes) and the picked point. Among several, the last in drawing order.
    virtual void GetEntity(EntityPtr& object, Point3& pickedPoint, const QString& prompt = {}) = 0;
    // With allowSpaces true blanks belong to the answer; otherwise the answer ends at the first
    // blank.
    virtual QString GetString(bool allowSpaces, const QString& prompt = {}) = 0;
    // Angle of the line base -> picked point (or a typed angle), counter-clockwise from +X, in
    // [0, 2 pi).
    virtual double GetAngle(const Point3& base, const QString& prompt = {}) = 0;
    virtual double GetAngle(const QString& prompt = {}) = 0;
    // p + distance (cos angle, sin angle, 0).
    virtual Point3 PolarPoint(const Point3& point, double angle, double distance) = 0;
    // Shows the text on the command line; recorded.
    virtual void Prompt(const QString& text) = 0;
};

}  // namespace cad
