/*
 * Holds a queue of answers that tests fill through chainable helpers, each of which sets one kind
 * of InputAnswer with its fields and passes it to push. answer() is what the code under test
 * calls: it records the request, then hands back the oldest queued answer, so answers must be
 * queued in the order the requests will come. The prompts of every request are kept and can be
 * read back with prompts().
 */
#include "platform/cad/memory/ScriptedInput.h"

namespace cad::memory {

// Appends and returns *this, which is what lets every helper end with `return push(a)` and lets
// calls chain.
ScriptedInput& ScriptedInput::push(const InputAnswer& answer) {
    queue_.push_back(answer);
    return *this;
}

ScriptedInput& ScriptedInput::point(const Point3& p) {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Point;
    a.point = p;
    return push(a);
}

ScriptedInput& ScriptedInput::pick(const QString& handle, const Point3& at) {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Pick;
    a.handle = handle;
    a.point = at;
    return push(a);
}

// The pick point is the centre of the bounding box at z 0; an entity whose box is not valid is
// picked at a default-constructed Point3.
ScriptedInput& ScriptedInput::pick(const EntityPtr& entity) {
    Point3 at;
    const geometry::Box box = entity->shape().box();
    if (box.valid) at = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, 0.0};
    return pick(entity->handleText(), at);
}

ScriptedInput& ScriptedInput::pick(const EntityPtr& entity, const Point3& at) { return pick(entity->handleText(), at); }

// An empty handle names no entity, so only the point decides what is picked.
ScriptedInput& ScriptedInput::pickAt(const Point3& p) { return pick(QString(), p); }

ScriptedInput& ScriptedInput::miss() {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Miss;
    return push(a);
}

ScriptedInput& ScriptedInput::window(const Point3& p1, const Point3& p2) {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Window;
    a.point = p1;
    a.corner = p2;
    return push(a);
}

ScriptedInput& ScriptedInput::crossing(const Point3& p1, const Point3& p2) {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Crossing;
    a.point = p1;
    a.corner = p2;
    return push(a);
}

ScriptedInput& ScriptedInput::previous() {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Previous;
    return push(a);
}

ScriptedInput& ScriptedInput::text(const QString& answer) {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Text;
    a.text = answer;
    return push(a);
}

ScriptedInput& ScriptedInput::angle(double radians) {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Angle;
    a.value = radians;
    return push(a);
}

ScriptedInput& ScriptedInput::enter() {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Enter;
    return push(a);
}

ScriptedInput& ScriptedInput::escape() {
    InputAnswer a;
    a.kind = InputAnswer::Kind::Escape;
    return push(a);
}

// Queues one pick per entity and then a single Enter; an empty vector queues only the Enter.
ScriptedInput& ScriptedInput::select(const std::vector<EntityPtr>& entities) {
    for (const auto& e : entities) pick(e);
    return enter();
}

QStringList ScriptedInput::prompts() const {
    QStringList out;
    for (const auto& r : requests_) out << r.prompt;
    return out;
}

// The request is recorded before the queue is checked, so requests() also lists the requests that
// were answered by an empty queue.
InputAnswer ScriptedInput::answer(const InputRequest& request) {
    requests_.push_back(request);
    if (queue_.empty()) return InputAnswer{};  // Escape
    InputAnswer a = queue_.front();
    queue_.pop_front();
    return a;
}

}  // namespace cad::memory
