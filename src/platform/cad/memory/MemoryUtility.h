#pragma once

#include "platform/cad/InputSource.h"
#include "platform/cad/Utility.h"
#include "platform/cad/memory/DocumentPart.h"

namespace cad::memory {

// Interactive requests of one drawing, answered by the host's input source (rules in
// Utility.h). A typed point "x,y[,z]" answers a point request; a typed number answers an angle
// request in degrees; an answer of the wrong kind asks again.
class MemoryUtility : public Utility, public DocumentPart {
public:
    explicit MemoryUtility(MemoryDocument* document);

    Point3 GetPoint(const QString& prompt = {}) override;
    Point3 GetPoint(const Point3& base, const QString& prompt = {}) override;
    Point3 GetCorner(const Point3& base, const QString& prompt = {}) override;
    void GetEntity(EntityPtr& object, Point3& pickedPoint, const QString& prompt = {}) override;
    QString GetString(bool allowSpaces, const QString& prompt = {}) override;
    double GetAngle(const Point3& base, const QString& prompt = {}) override;
    double GetAngle(const QString& prompt = {}) override;
    Point3 PolarPoint(const Point3& point, double angle, double distance) override;
    void Prompt(const QString& text) override;

private:
    Point3 askPoint(InputRequest::Kind kind, const std::optional<Point3>& base, const QString& prompt);
    InputAnswer ask(InputRequest request);
};

}  // namespace cad::memory
