#pragma once

#include "platform/cad/EntityPart.h"
#include "platform/cad/Point3.h"
#include "platform/cad/geometry/Shape.h"

#include <QString>

#include <memory>
#include <vector>

namespace cad {

class Entity;

// What an entity needs from the drawing that holds it. An entity that no drawing holds yet
// (a fixture being built, a file being loaded) has no owner: its setters only store values.
// The owner is the container (model space, paper space or a block definition); the built-in
// host implements it.
class EntityOwner {
public:
    virtual ~EntityOwner() = default;

    // Called before every member of an owned entity runs: fails HostGone, HostBusy or an
    // injected fault named after the member.
    virtual void beforeCall(const Entity& entity, const char* member) const = 0;

    // Names as the drawing's tables spell them (found without regard to case); a name that is
    // not in the table fails InvalidInput.
    virtual QString layerName(const QString& name) const = 0;
    virtual QString textStyleName(const QString& name) const = 0;
    // The width factor of a text style by name: 1 when the drawing has no such style.
    virtual double textStyleWidth(const QString& name) const {
        (void)name;
        return 1.0;
    }

    virtual double release() const = 0;
    virtual bool strictRelease() const = 0;

    // The entity's extents changed (index upkeep).
    virtual void geometryChanged(Entity& entity) = 0;
    // Before every change of an owned entity (a property written, a move, a turn, an
    // erasure), in one call: a tool changing many entities would otherwise make three for each.
    // First what beforeCall does for `member` (null: the call was made already, by a read by
    // name), then an entity on a locked layer fails InvalidInput ("On locked layer"); once
    // both pass, the change is made now: `part` names what it writes (EntityPart::Whole when
    // it is more than one part). Returns where the caller keeps the value of a part it writes
    // alone, as it stands, before it writes it (in the form the part keeps, see
    // keepPartValue): the drawing keeps it to take the change back. Null: nothing to keep.
    virtual void* beforeChange(const Entity& entity, const char* member, EntityPart part) = 0;
    // Before a write of the value an owned entity already has: the checks of beforeChange
    // (the call, a locked layer), and nothing kept or counted, as nothing changes.
    virtual void beforeSameWrite(const Entity& entity, const char* member) { beforeCall(entity, member ? member : ""); }
    // Removes the entity from the drawing; it stays erased.
    virtual void eraseEntity(Entity& entity) = 0;
    // Appends a copy made by Copy or ArrayRectangular to this container: new handle, last in
    // drawing order.
    virtual void appendCopy(const std::shared_ptr<Entity>& copy) = 0;
    // Records a view call (Update, Highlight) for tests. Plain Latin-1 names: a tool updates every
    // entity it changed, and without the log the call makes no text.
    virtual void recordCall(const Entity& entity, const char* call, const char* details) = 0;
    // Update in one call: what beforeCall does for "Update" (unless `guarded` is false: the
    // call was made already), then the record.
    virtual void update(const Entity& entity, bool guarded) = 0;
    // A hint: the entity will be read or changed soon (see Entity::askAhead).
    virtual void askAhead(const Entity& entity) const { (void)entity; }

    // Content of a block definition by name (without regard to case), for the extents of
    // block references. False when there is no such definition.
    virtual bool blockContent(const QString& name, Point3& origin,
                              std::vector<std::shared_ptr<Entity>>& entities) const = 0;
    // The box around a block definition's content and its base point, computed once and kept
    // until the definition (or one it uses) changes. False when there is no such definition;
    // a definition that uses itself adds nothing for that use.
    virtual bool blockBox(const QString& name, Point3& origin, geometry::Box& box) const {
        (void)name, (void)origin, (void)box;
        return false;
    }
};

}  // namespace cad
