#pragma once

#include "platform/cad/EntityOwner.h"
#include "platform/cad/EntityPart.h"
#include "platform/cad/MemberTable.h"
#include "platform/cad/Point3.h"
#include "platform/cad/Variant.h"
#include "platform/cad/geometry/Motion.h"
#include "platform/cad/geometry/Shape.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

namespace cad {

namespace memory {
class EntityUpkeep;
}

// Colour numbers as the automation gives them.
constexpr std::int16_t ColorByBlock = 0;
constexpr std::int16_t ColorByLayer = 256;
// Lineweights other than hundredths of a millimetre, as files give them.
constexpr std::int16_t kLineweightByLayer = -1;
constexpr std::int16_t kLineweightByBlock = -2;
constexpr std::int16_t kLineweightDefault = -3;

// A drawing object. Tools hold entities as EntityPtr and downcast to the typed classes
// (Text, MText, Line ...) with entityAs<T>(); a member the class lacks is reached by name
// through Property(), which fails NotSupported (438) like late binding does.
//
// Every member fails ObjectErased once the entity is erased, HostGone once its host closed.
// Every change (setters, Erase, Move, Rotate, SetWidth ...) of an entity on a locked layer
// fails InvalidInput ("On locked layer"); reads, Copy and selection are allowed.
//
// Class names: every kind has one class name (ObjectName = EntityName, the tools' names:
// "AcDbText", "AcDbRotatedDimension", "AcDbRasterImage" ...). A fixture can replace the class
// name of one entity (setClassNameOverride) to reach the inspector's other spellings.
// ObjectName exists from release 15 on (strict profile: NotSupported below).
//
// Geometry rules (extents, selection, intersections) are in geometry/Shape.h and in each
// class's header.
class Entity : public std::enable_shared_from_this<Entity> {
    friend class BlockReference;  // moves, turns and copies its attributes with it

public:
    virtual ~Entity();

    // --- identity
    QString ObjectName() const;
    QString EntityName() const;
    QString Handle() const;
    std::int64_t ObjectID() const;

    // --- common properties
    std::int16_t Color() const;
    void setColor(std::int16_t color);
    QString Layer() const;
    void setLayer(const QString& layer);  // a name not in Layers fails InvalidInput
    QString Linetype() const;
    double LinetypeScale() const;
    bool Visible() const;

    // --- common methods
    void Update();  // recorded; values are visible without it
    void Erase();
    void Highlight(bool on);  // recorded
    void Move(const Point3& from, const Point3& to);
    std::shared_ptr<Entity> Copy();                 // in place, new handle, appended
    void Rotate(const Point3& base, double angle);  // about base in the XY plane
    // rows x columns x levels - 1 copies at (j * columnSpacing, i * rowSpacing,
    // k * levelSpacing); (1, 1, 1, ...) makes none. Counts below 1 fail InvalidInput.
    std::vector<std::shared_ptr<Entity>> ArrayRectangular(int rows, int columns, int levels, double rowSpacing,
                                                          double columnSpacing, double levelSpacing);
    void GetBoundingBox(Point3& minPoint, Point3& maxPoint) const;
    // Intersection points of the two entities as flat triples, neither extended (extend must
    // be 0). Order: along this entity from its start; a point met twice is given once.
    std::vector<double> IntersectWith(const Entity& other, int extend = 0) const;
    // Extended data of every application ("" as the application name); none gives two empty
    // arrays.
    void GetXData(const QString& application, std::vector<std::int16_t>& types, std::vector<Variant>& values) const;

    // --- late-bound access (the property inspector)
    // Reads a member by name without regard to case; a member the class lacks fails
    // NotSupported. Values set by setProperty take precedence over the typed members.
    Variant Property(const QString& name) const;
    // Non-throwing probe: does the class (or a fixture) have this member? Cheap.
    bool HasMember(const QString& name) const;
    // Every readable member with its value, in the class's order; members whose read fails
    // are left out.
    std::vector<std::pair<QString, Variant>> Properties() const;
    // Writes a member by name without regard to case, through the class's typed setter (which
    // makes its own checks). A member the class lacks fails NotSupported, a read-only one and
    // a value of the wrong kind InvalidInput.
    void PutProperty(const QString& name, const Variant& value);

    // --- host side (fixtures, file loading, the built-in host)
    // DXF type for filter code 0 ("TEXT", "LWPOLYLINE", "DIMENSION" ...).
    virtual QString dxfType() const = 0;
    void setClassNameOverride(const QString& className);
    void setProperty(const QString& name, const Variant& value);  // fixture value for Property()
    void setXData(std::vector<std::int16_t> types, std::vector<Variant> values);
    void setLinetype(const QString& linetype);
    void setLinetypeScale(double scale);
    void setVisible(bool visible);
    // A true colour, 0x1RRGGBB (0: none), drawn instead of the colour number, which then holds
    // the nearest numbered colour for readers that know no other; and the name of the colour
    // book entry it was taken from ("" for none). A new colour number (Color) drops both.
    std::uint32_t trueColor() const { return extras_ ? extras_->trueColor : 0; }
    QString colorBookName() const { return extras_ ? extras_->colorBookName : QString(); }
    void setTrueColor(std::uint32_t rgb, const QString& bookName = {});
    // The lineweight in hundredths of a millimetre, or kLineweightByLayer, ByBlock, Default.
    std::int16_t lineweight() const { return lineweight_; }
    void setLineweight(std::int16_t weight) { lineweight_ = weight; }
    // The extrusion direction: +Z for nearly every entity. The planar kinds (arcs, circles,
    // texts, block references, polylines, solids, hatches, dimensions) lie in the plane it is
    // the normal of: mirrored when it points down.
    Point3 extrusion() const;
    void setExtrusion(const Point3& normal);
    bool isErased() const { return erased_; }
    // Unchecked reads for the host's own filters and views (no host call).
    const QString& layerName() const { return layer_; }
    std::int16_t colorNumber() const { return color_; }
    const QString& linetypeName() const { return linetype_; }
    double linetypeScaleFactor() const { return linetypeScale_; }
    QString handleText() const;
    // The handle as a number (0 until a drawing takes the entity in), for lookups that make no text.
    std::uint64_t handleNumber() const { return handle_; }
    bool isHighlighted() const { return highlighted_; }
    // The entity's 2D geometry for extents, selection and intersections (XY, Z dropped).
    virtual geometry::Shape shape() const = 0;
    // The XY box around the entity, for the spatial index and the view. It may be larger than
    // shape().box() (a rotated block reference), never smaller.
    virtual geometry::Box box() const { return shape().box(); }
    // Text style name for filter code 7 (empty for kinds without a style).
    virtual QString filterStyleName() const { return {}; }
    // Block name for filter code 2 (empty unless a block reference).
    virtual QString filterBlockName() const { return {}; }
    // Radius for filter code 40 (false for kinds without one).
    virtual bool filterRadius(double& radius) const { return (void)radius, false; }

    // Set by the built-in host when it takes the entity in.
    void attach(EntityOwner* owner, std::uint64_t handle, std::int64_t objectId);
    // The handle an entity read from a file had there, for the drawing that takes it in: it
    // keeps it unless another entity has it. 0: none.
    void presetHandle(std::uint64_t handle) {
        if (!owner_ && !hostGone_) handle_ = handle;
    }
    std::uint64_t presetHandle() const { return owner_ || hostGone_ ? 0 : handle_; }
    // The file's form of this entity is kept for saving: from now on the entity notes where
    // Move and Rotate take it, and whether anything else of its shape changes.
    void trackMotion() { tracksMotion_ = true; }
    bool tracksMotion() const { return tracksMotion_; }
    // Where Move and Rotate took the entity since trackMotion() (null: nowhere, or untracked).
    const geometry::Motion* motion() const { return extras_ && extras_->moved ? &extras_->motion : nullptr; }
    // Whether a change other than Move, Rotate, colour and layer was made since trackMotion().
    bool reshaped() const { return (changedParts_ & ~(partBit(EntityPart::Motion) | partBit(EntityPart::Look) |
                                                       partBit(EntityPart::Erasure))) != 0; }
    // The parts written since trackMotion(), one bit each (partBit): what a save of the file's
    // form of the entity puts into its record.
    std::uint16_t changedParts() const { return changedParts_; }
    static constexpr std::uint16_t partBit(EntityPart part) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(part));
    }
    void detach();  // the host is gone: every later call fails HostGone
    void markErased() { erased_ = true; }
    void markLive() { erased_ = false; }  // an erasure taken back
    EntityOwner* owner() const { return owner_; }
    // A copy outside any drawing, with the common properties, for the host to take in elsewhere.
    std::shared_ptr<Entity> detachedCopy() const;
    // The entity's state for taking it back later: a copy of every member (a block
    // reference's attributes' too), outside any drawing, made in `memory` (stateSize() bytes,
    // aligned for a pointer: no entity needs more). Its owner ends it with its destructor
    // alone (no delete).
    virtual std::size_t stateSize() const = 0;
    virtual Entity* placeState(void* memory) const = 0;
    // Memory a state holds besides its stateSize() bytes (vertex lists, boundary loops, texts),
    // roughly: what keeping one costs, for bounds on what keeps many.
    virtual std::size_t heldBytes() const { return 0; }
    // Hints for a loop over entities in an order of its own (by position, say), which lands
    // anywhere in memory at each turn: asks for the object's first lines, and, some turns later
    // once they are at hand, for what it holds elsewhere (a text's contents) and for what its
    // drawing keeps of it. Neither is a call of the host's nor counted as one.
    static constexpr std::size_t kAskedBytes = 256;
    void askAhead() const {
        const char* const self = reinterpret_cast<const char*>(this);
        for (std::size_t at = 0; at < kAskedBytes; at += 64) __builtin_prefetch(self + at);
    }
    virtual void askAheadHeld() const {
        if (owner_) owner_->askAhead(*this);
    }
    // Takes back a state made by placeState() of this entity. What makes it this object stays:
    // handle, id, drawing, place in the drawing order, the attribute objects of a reference.
    void restoreState(const Entity& state);
    // Takes back the value of a part that a setter kept (see modify); `value` gets the one it
    // replaces, so that the change can be made again the same way.
    virtual void exchangePart(EntityPart part, EntityPartValue& value) { (void)part, (void)value; }

protected:
    Entity() = default;
    // The state only (the common properties), never the identity: see placeState and
    // restoreState.
    Entity(const Entity& other);
    Entity& operator=(const Entity& other);
    // Copies the state of `from`, an entity of this very class: each class does it with
    // assignStateOf(*this, from), which its own assignment does member by member.
    virtual void assignState(const Entity& from) = 0;
    template <class T>
    static void assignStateOf(T& to, const Entity& from) {
        // A class without an assignState of its own would copy only its base's part.
        requireClass(to, from, typeid(T));
        to = static_cast<const T&>(from);
    }
    template <class T>
    static Entity* placeStateOf(const T& self, void* memory) {
        // The undo history keeps states at a pointer's alignment.
        static_assert(alignof(T) <= alignof(void*));
        requireClass(self, self, typeid(T));
        return new (memory) T(self);
    }

    // Before every member: erased/host checks and fault injection (member = the C++ name:
    // "TextString" for the read, "setTextString" for the write).
    // Inline: a tool's loop over thousands of entities makes several calls on each.
    void use(const char* member) const {
        checkAlive();
        if (owner_ && !readingByName_) owner_->beforeCall(*this, member);
    }
    // Before every change: use(), then objects on a locked layer refuse (InvalidInput). `part`:
    // what the change writes, when a setter writes one part alone. Then returns where the
    // setter keeps the part's value as it stands, right away and before anything can fail
    // (keepPartValue, which takes null as nothing to keep): the drawing takes the change back
    // with it. A tool's loop over many texts keeps each one's value with no call between.
    void* modify(const char* member, EntityPart part = EntityPart::Whole) const;
    // Instead of modify() when the write would store the value the entity has: the same checks
    // and failures, but no change is recorded, counted or drawn.
    void keepSame(const char* member) const;
    // After a change of geometry.
    void changed() {
        if (owner_) owner_->geometryChanged(*this);
    }
    // Turns the extrusion by `angle` about the world Z axis, as a turn of the entity does;
    // returns what angles measured in its plane change by (`angle` itself for +Z).
    double turnExtrusion(double angle);
    // The extrusion is +Z (or points up along it): the entity lies unturned in the world's plane.
    bool liesInWorldPlane() const {
        return !extras_ || (extras_->extrusion.x == 0.0 && extras_->extrusion.y == 0.0 && extras_->extrusion.z > 0.0);
    }
    // A style name as the owner's table spells it ("" or unknown: InvalidInput).
    QString checkedTextStyle(const QString& name) const;

    // Class name of this kind ("AcDbText").
    virtual QString className() const = 0;
    virtual std::shared_ptr<Entity> clone() const = 0;
    void copyCommonTo(Entity& target) const;
    virtual void translate(const Point3& delta) = 0;
    virtual void rotateAbout(const Point3& base, double angle) = 0;
    // The members of the class by name, the common ones first, in the class's order: what
    // Property, PutProperty, HasMember and Properties reach.
    virtual const MemberTable& members() const;
    static const MemberTable& commonMembers();
    // Members that only some objects of a class have (read-only, by lower-case name; their
    // display names in order), after those of members().
    virtual bool readMember(const QString& lowerName, Variant& value) const;
    virtual std::vector<QString> memberNames() const;
    // False for a kind that reaches infinitely far (an infinite line): it has no bounding box.
    virtual bool finiteExtents() const { return true; }

private:
    static void requireClass(const Entity& to, const Entity& from, const std::type_info& cls);

    // What few entities have (fixtures, extended data) lives apart, so that the many that
    // lack it pay one pointer: a large drawing holds millions of entities.
    struct Extras {
        QString classNameOverride;
        std::map<QString, std::pair<QString, Variant>> properties;  // lower-case name -> (name, value)
        std::vector<std::int16_t> xdataTypes;
        std::vector<Variant> xdataValues;
        Point3 extrusion{0.0, 0.0, 1.0};
        geometry::Motion motion;
        bool moved = false;
        std::uint32_t trueColor = 0;
        QString colorBookName;
    };
    Extras& extras();
    // The erased and host checks of use(), without the call itself.
    void checkAlive() const {
        if (hostGone_ || erased_) failGoneOrErased();
    }
    [[noreturn]] void failGoneOrErased() const;
    Variant readEntry(const MemberEntry& entry) const;

    // The members are laid out for a tool changing many entities, which meets each of them
    // somewhere in memory: what every call and every change reads (the owner, the flags, the
    // host's room, the layer's name for the lock check, the extras for the plane) comes first,
    // beside the table of virtual functions; a class's own members follow the rarely read ones.
    EntityOwner* owner_ = nullptr;

    // Room the drawing that holds the entity keeps its own upkeep in, beside the entity rather
    // than in tables of its own, never copied with it. Only memory::EntityUpkeep reaches it.
    friend class memory::EntityUpkeep;
    mutable std::uint32_t hostRoom_[4] = {};

    bool hostGone_ = false;
    bool erased_ = false;
    bool tracksMotion_ = false;
    mutable std::uint16_t changedParts_ = 0;
    // Set while a read by name runs the typed member it goes through: the read by name has made
    // its call, and is one call. Only this entity's own checks are spared.
    mutable bool readingByName_ = false;
    bool highlighted_ = false;
    bool visible_ = true;
    std::int16_t color_ = ColorByLayer;
    std::int16_t lineweight_ = -1;  // kLineweightByLayer
    std::unique_ptr<Extras> extras_;
    QString layer_ = QStringLiteral("0");

    std::int64_t objectId_ = 0;
    // Shown in hexadecimal, the text made when asked for; 0 until a drawing takes the entity
    // in (a drawing's handles start above 0).
    std::uint64_t handle_ = 0;
    QString linetype_ = QStringLiteral("BYLAYER");
    double linetypeScale_ = 1.0;
};

using EntityPtr = std::shared_ptr<Entity>;

// For a loop over entities held in a list that lies in memory in the loop's order, each of them
// somewhere else in memory: asks, some turns ahead, for the entity, then, once it is at hand,
// for what it holds (see Entity::askAhead), unless the loop reads the entities alone (`held`
// false).
constexpr std::size_t kAskAheadTurns = 8;
inline void askAheadInList(const std::vector<EntityPtr>& list, std::size_t turn, bool held = true) {
    if (turn + 2 * kAskAheadTurns < list.size()) list[turn + 2 * kAskAheadTurns]->askAhead();
    if (held && turn + kAskAheadTurns < list.size()) list[turn + kAskAheadTurns]->askAheadHeld();
}

// Makes the entities of a class (see makeEntity); each class lets it reach its constructor.
template <class T>
struct EntityAllocator : std::allocator<T> {
    EntityAllocator() = default;
    template <class U>
    explicit EntityAllocator(const EntityAllocator<U>&) {}
    template <class U>
    struct rebind {
        using other = EntityAllocator<U>;
    };
    template <class U>
    void construct(U* place) {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U>
    void destroy(U* place) {
        place->~U();
    }
};

// A new entity of class T, made in one block with the count of its owners: a tool's loop over
// thousands of entities takes and gives back an owner of each, and finds the count beside the
// entity rather than in a block of its own elsewhere.
template <class T>
std::shared_ptr<T> makeEntity() {
    return std::allocate_shared<T>(EntityAllocator<T>());
}

// What each entity class declares so that its state can be kept and taken back (see
// Entity::placeState): its members copied and assigned as they are; and so that makeEntity can
// make it.
#define TOLVANE_ENTITY_STATE(Class)                                                                  \
    std::size_t stateSize() const override { return sizeof(Class); }                               \
    Entity* placeState(void* memory) const override { return placeStateOf(*this, memory); }         \
    void assignState(const Entity& from) override { assignStateOf(*this, from); }                   \
    template <class>                                                                                \
    friend struct cad::EntityAllocator;

// Downcast to a typed class; null when the entity is of another class.
template <class T>
std::shared_ptr<T> entityAs(const EntityPtr& entity) {
    return std::dynamic_pointer_cast<T>(entity);
}

}  // namespace cad
