#include "platform/cad/memory/MemoryUtility.h"

#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace cad::memory {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

[[noreturn]] void cancelled() { fail(ErrorKind::Cancelled, QStringLiteral("*Cancel*")); }
[[noreturn]] void noInput() { fail(ErrorKind::NoInput, QStringLiteral("No input")); }

bool parsePoint(const QString& text, Point3& p) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2 || parts.size() > 3) return false;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok) return false;
    }
    p = {v[0], v[1], v[2]};
    return true;
}

// A typed angle of any size or sign, brought into [0, 2 pi).
double wrappedAngle(double radians) {
    const double v = std::fmod(radians, kTwoPi);
    return v < 0 ? v + kTwoPi : v;
}

double angleOf(const Point3& from, const Point3& to) {
    double a = std::atan2(to.y - from.y, to.x - from.x);
    if (a < 0) a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

}  // namespace

MemoryUtility::MemoryUtility(MemoryDocument* document) : DocumentPart(document) {}

InputAnswer MemoryUtility::ask(InputRequest request) {
    MemoryDocument& doc = document();
    doc.showPrompt(request.prompt);
    return doc.host().ask(request);
}

Point3 MemoryUtility::askPoint(InputRequest::Kind kind, const std::optional<Point3>& base, const QString& prompt) {
    InputRequest request;
    request.kind = kind;
    request.prompt = prompt;
    request.base = base;
    for (;;) {
        const InputAnswer a = ask(request);
        switch (a.kind) {
        case InputAnswer::Kind::Point:
        case InputAnswer::Kind::Pick:
        case InputAnswer::Kind::Miss: return a.point;
        case InputAnswer::Kind::Window:
        case InputAnswer::Kind::Crossing: return a.point;
        case InputAnswer::Kind::Enter: noInput();
        case InputAnswer::Kind::Escape: cancelled();
        case InputAnswer::Kind::Text: {
            Point3 p;
            if (parsePoint(a.text, p)) return p;
            break;  // "Invalid point": ask again
        }
        default: break;
        }
    }
}

Point3 MemoryUtility::GetPoint(const QString& prompt) {
    use("GetPoint");
    return askPoint(InputRequest::Kind::Point, std::nullopt, prompt);
}

Point3 MemoryUtility::GetPoint(const Point3& base, const QString& prompt) {
    use("GetPoint");
    return askPoint(InputRequest::Kind::Point, base, prompt);
}

Point3 MemoryUtility::GetCorner(const Point3& base, const QString& prompt) {
    use("GetCorner");
    return askPoint(InputRequest::Kind::Corner, base, prompt);
}

void MemoryUtility::GetEntity(EntityPtr& object, Point3& pickedPoint, const QString& prompt) {
    MemoryDocument& doc = use("GetEntity");
    InputRequest request;
    request.kind = InputRequest::Kind::Entity;
    request.prompt = prompt;
    for (;;) {
        const InputAnswer a = ask(request);
        EntityPtr picked;
        switch (a.kind) {
        case InputAnswer::Kind::Enter: noInput();
        case InputAnswer::Kind::Escape: cancelled();
        case InputAnswer::Kind::Miss: fail(ErrorKind::Missed, QStringLiteral("Nothing selected"));
        case InputAnswer::Kind::Pick:
            picked = a.handle.isEmpty() ? doc.modelSpace().pickAt(a.point, doc.pickAperture())
                                        : doc.pickable(doc.findHandle(a.handle));
            break;
        case InputAnswer::Kind::Point: picked = doc.modelSpace().pickAt(a.point, doc.pickAperture()); break;
        default: continue;
        }
        if (!picked) fail(ErrorKind::Missed, QStringLiteral("Nothing selected"));
        object = picked;
        pickedPoint = a.point;
        return;
    }
}

QString MemoryUtility::GetString(bool allowSpaces, const QString& prompt) {
    use("GetString");
    InputRequest request;
    request.kind = InputRequest::Kind::String;
    request.prompt = prompt;
    request.allowSpaces = allowSpaces;
    for (;;) {
        const InputAnswer a = ask(request);
        switch (a.kind) {
        case InputAnswer::Kind::Enter: return {};
        case InputAnswer::Kind::Escape: cancelled();
        case InputAnswer::Kind::Text: {
            if (allowSpaces) return a.text;
            // Without spaces a blank ends the answer, as Space does at the prompt.
            const int blank = a.text.indexOf(QLatin1Char(' '));
            return blank < 0 ? a.text : a.text.left(blank);
        }
        default: break;
        }
    }
}

double MemoryUtility::GetAngle(const Point3& base, const QString& prompt) {
    use("GetAngle");
    InputRequest request;
    request.kind = InputRequest::Kind::Angle;
    request.prompt = prompt;
    request.base = base;
    for (;;) {
        const InputAnswer a = ask(request);
        switch (a.kind) {
        case InputAnswer::Kind::Enter: noInput();
        case InputAnswer::Kind::Escape: cancelled();
        case InputAnswer::Kind::Point:
        case InputAnswer::Kind::Pick:
        case InputAnswer::Kind::Miss: return angleOf(base, a.point);
        case InputAnswer::Kind::Angle: {
            return wrappedAngle(a.value);
        }
        case InputAnswer::Kind::Text: {
            bool ok = false;
            const double degrees = a.text.trimmed().toDouble(&ok);
            if (!ok) break;
            return wrappedAngle(degrees * std::numbers::pi / 180.0);
        }
        default: break;
        }
    }
}

double MemoryUtility::GetAngle(const QString& prompt) {
    use("GetAngle");
    InputRequest request;
    request.kind = InputRequest::Kind::Angle;
    request.prompt = prompt;
    for (;;) {
        const InputAnswer a = ask(request);
        switch (a.kind) {
        case InputAnswer::Kind::Enter: noInput();
        case InputAnswer::Kind::Escape: cancelled();
        case InputAnswer::Kind::Point:
        case InputAnswer::Kind::Pick:
        case InputAnswer::Kind::Miss: {
            // Without a base point the first point is the base and a second one gives the angle.
            const Point3 second =
                askPoint(InputRequest::Kind::Point, a.point, QStringLiteral("Specify second point: "));
            return angleOf(a.point, second);
        }
        case InputAnswer::Kind::Angle: {
            return wrappedAngle(a.value);
        }
        case InputAnswer::Kind::Text: {
            bool ok = false;
            const double degrees = a.text.trimmed().toDouble(&ok);
            if (!ok) break;
            return wrappedAngle(degrees * std::numbers::pi / 180.0);
        }
        default: break;
        }
    }
}

Point3 MemoryUtility::PolarPoint(const Point3& point, double angle, double distance) {
    use("PolarPoint");
    return {point.x + distance * std::cos(angle), point.y + distance * std::sin(angle), point.z};
}

void MemoryUtility::Prompt(const QString& text) {
    MemoryDocument& doc = use("Prompt");
    doc.showPrompt(text);
}

}  // namespace cad::memory
