#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/InputSource.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace cad::memory {

// The scripted user of tests: a queue of answers, taken one per request. An empty queue
// answers Escape (cancelled). Every request is recorded with its prompt.
//
// On-screen selection asks once per pick until Enter: script it with pick/window/crossing/
// previous/miss answers followed by enter(), or with select(...), which does both.
class ScriptedInput : public InputSource {
public:
    ScriptedInput& point(const Point3& p);  // also a corner, or a pick at p
    ScriptedInput& pick(const QString& handle, const Point3& at);
    ScriptedInput& pick(const EntityPtr& entity);  // pick point = centre of its bounding box
    ScriptedInput& pick(const EntityPtr& entity, const Point3& at);
    ScriptedInput& pickAt(const Point3& p);  // whatever lies under the pick box
    ScriptedInput& miss();
    ScriptedInput& window(const Point3& p1, const Point3& p2);
    ScriptedInput& crossing(const Point3& p1, const Point3& p2);
    ScriptedInput& previous();
    ScriptedInput& text(const QString& answer);
    ScriptedInput& angle(double radians);
    ScriptedInput& enter();
    ScriptedInput& escape();
    // Picks each entity, then Enter.
    ScriptedInput& select(const std::vector<EntityPtr>& entities);
    ScriptedInput& push(const InputAnswer& answer);

    std::size_t pending() const { return queue_.size(); }
    void clear() { queue_.clear(); }
    const std::vector<InputRequest>& requests() const { return requests_; }
    QStringList prompts() const;  // prompts of all requests, in order (empty ones included)

    InputAnswer answer(const InputRequest& request) override;

private:
    std::deque<InputAnswer> queue_;
    std::vector<InputRequest> requests_;
};

}  // namespace cad::memory
