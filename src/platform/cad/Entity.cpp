/*
 * Implements what every drawing object shares: common members, erasing, moving, copying, arrays,
 * extents, extended data and access to members by name. Every write passes through modify, which
 * checks that the entity is alive and lets the owning container note the change before it is made;
 * a write that changes nothing goes through keepSame instead. A read by name sets readingByName_
 * for its duration, so the owner is not given a member name for writes made during it. Rarely used
 * state lives in an Extras block that is allocated on first need and copied deeply with the
 * entity.
 */
#include "platform/cad/Entity.h"

#include "platform/cad/geometry/Ocs.h"

#include "platform/cad/EntityOwner.h"
#include "platform/cad/Error.h"

#include <algorithm>
#include <limits>

namespace cad {

Entity::~Entity() = default;

// fail throws, so the second call is reached only while the host is still there.
void Entity::failGoneOrErased() const {
    if (hostGone_) fail(ErrorKind::HostGone, QStringLiteral("The host has closed"));
    fail(ErrorKind::ObjectErased, QStringLiteral("Object was erased"));
}

void* Entity::modify(const char* member, EntityPart part) const {
    checkAlive();
    // The owner hears of the change before it happens, with the member name only for a direct
    // call; under a read by name it gets nullptr.
    void* keep = owner_ ? owner_->beforeChange(*this, readingByName_ ? nullptr : member, part) : nullptr;
    // Each changed part is kept as a bit, but only on entities that track motion.
    if (tracksMotion_) changedParts_ |= partBit(part);
    return keep;
}

void Entity::keepSame(const char* member) const {
    checkAlive();
    // An unchanged value still checks the entity and tells the owner, through beforeSameWrite
    // instead of beforeChange.
    if (owner_) owner_->beforeSameWrite(*this, readingByName_ ? nullptr : member);
}

QString Entity::checkedTextStyle(const QString& name) const {
    if (name.isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid style name"));
    // An unowned entity keeps the style name as given; an owned one stores what the owner's
    // textStyleName returns.
    return owner_ ? owner_->textStyleName(name) : name;
}

QString Entity::ObjectName() const {
    use("ObjectName");
    // Only the strict profile of an owner below release 15 refuses; an unowned entity always
    // answers.
    if (owner_ && owner_->strictRelease() && owner_->release() < 15.0)
        fail(ErrorKind::NotSupported, QStringLiteral("Object doesn't support this property or method"));
    return extras_ && !extras_->classNameOverride.isEmpty() ? extras_->classNameOverride : className();
}

QString Entity::EntityName() const {
    use("EntityName");
    return extras_ && !extras_->classNameOverride.isEmpty() ? extras_->classNameOverride : className();
}

QString Entity::Handle() const {
    use("Handle");
    return handleText();
}

// Handles read as uppercase hexadecimal: handle 47 gives "2F", and handle 0 gives an empty text.
QString Entity::handleText() const { return handle_ != 0 ? QString::number(handle_, 16).toUpper() : QString(); }

std::int64_t Entity::ObjectID() const {
    use("ObjectID");
    return objectId_;
}

std::int16_t Entity::Color() const {
    use("Color");
    return color_;
}

void Entity::setColor(std::int16_t color) {
    // The same index with no true colour is no change; with a true colour set, even the same index
    // counts as a change, because the write clears that colour.
    if (color == color_ && trueColor() == 0) return keepSame("setColor");
    // modify runs before the range check, so an erased entity fails ObjectErased even for an
    // invalid colour.
    modify("setColor", EntityPart::Look);
    if (color < 0 || color > 256) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid colour %1").arg(color));
    color_ = color;
    if (extras_) {
        extras_->trueColor = 0;
        extras_->colorBookName.clear();
    }
}

void Entity::setTrueColor(std::uint32_t rgb, const QString& bookName) {
    if (!extras_ && rgb == 0 && bookName.isEmpty()) return;
    Extras& more = extras();
    more.trueColor = rgb;
    more.colorBookName = bookName;
}

QString Entity::Layer() const {
    use("Layer");
    return layer_;
}

void Entity::setLayer(const QString& layer) {
    // Layer names are one name in any case: "walls" over "WALLS" is no change.
    if (!layer.isEmpty() && layer.compare(layer_, Qt::CaseInsensitive) == 0) return keepSame("setLayer");
    modify("setLayer", EntityPart::Look);
    if (layer.isEmpty()) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid layer name"));
    layer_ = owner_ ? owner_->layerName(layer) : layer;
}

QString Entity::Linetype() const {
    use("Linetype");
    return linetype_;
}

double Entity::LinetypeScale() const {
    use("LinetypeScale");
    return linetypeScale_;
}

bool Entity::Visible() const {
    use("Visible");
    return visible_;
}

void Entity::setLinetype(const QString& linetype) { linetype_ = linetype; }
void Entity::setLinetypeScale(double scale) { linetypeScale_ = scale; }
void Entity::setVisible(bool visible) { visible_ = visible; }

void Entity::Update() {
    checkAlive();
    // The owner is told whether the call came directly (true) or from a read by name (false).
    if (owner_) owner_->update(*this, !readingByName_);
}

void Entity::Erase() {
    // An owned entity is erased by its container; only an unowned one marks itself erased.
    modify("Erase", EntityPart::Erasure);
    if (owner_)
        owner_->eraseEntity(*this);
    else
        erased_ = true;
}

void Entity::Highlight(bool on) {
    use("Highlight");
    highlighted_ = on;
    if (owner_)
        owner_->recordCall(*this, "Highlight", on ? "True" : "False");
}

void Entity::Move(const Point3& from, const Point3& to) {
    modify("Move", EntityPart::Motion);
    // Only the difference of the two points matters: Move((1,1,0), (4,5,0)) shifts the entity by
    // (3,4,0).
    translate(to - from);
    if (tracksMotion_) {
        extras().motion.moveBy(to - from);
        extras_->moved = true;
    }
    changed();
}

std::shared_ptr<Entity> Entity::Copy() {
    use("Copy");
    auto copy = clone();
    // The copy gets the shared fields and its own Extras; an owned original's copy is then
    // appended to the same owner.
    copyCommonTo(*copy);
    if (owner_) owner_->appendCopy(copy);
    return copy;
}

void Entity::Rotate(const Point3& base, double angle) {
    modify("Rotate", EntityPart::Motion);
    rotateAbout(base, angle);
    if (tracksMotion_) {
        extras().motion.turnAbout(base, angle);
        extras_->moved = true;
    }
    changed();
}

std::vector<std::shared_ptr<Entity>> Entity::ArrayRectangular(int rows, int columns, int levels, double rowSpacing,
                                                              double columnSpacing, double levelSpacing) {
    use("ArrayRectangular");
    if (rows < 1 || columns < 1 || levels < 1) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid array count"));
    std::vector<std::shared_ptr<Entity>> copies;
    for (int k = 0; k < levels; ++k)
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                // Cell (0,0,0) is the original, so rows × columns × levels − 1 copies result: 2
                // rows by 3 columns give 5, and 1 by 1 by 1 gives none.
                if (i == 0 && j == 0 && k == 0) continue;
                auto copy = clone();
                copyCommonTo(*copy);
                // Columns move the copy in X, rows in Y and levels in Z: row 1, column 2 lies at
                // (2·columnSpacing, rowSpacing, 0) from the original.
                copy->translate({j * columnSpacing, i * rowSpacing, k * levelSpacing});
                if (owner_) owner_->appendCopy(copy);
                copies.push_back(copy);
            }
    return copies;
}

void Entity::GetBoundingBox(Point3& minPoint, Point3& maxPoint) const {
    use("GetBoundingBox");
    const geometry::Shape s = shape();
    const geometry::Box box = s.box();
    if (!box.valid || !finiteExtents())
        fail(ErrorKind::InvalidInput, QStringLiteral("The object has no finite extents"));
    // Z starts inverted so that the first point sets both bounds; X and Y come from the shape's
    // box, and Z only from the points below, where an arc adds just its centre.
    double zMin = std::numeric_limits<double>::max(), zMax = std::numeric_limits<double>::lowest();
    auto z = [&](const Point3& p) {
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    };
    for (const auto& seg : s.segments) {
        z(seg.a);
        z(seg.b);
    }
    for (const auto& a : s.arcs) z(a.center);
    for (const auto& r : s.regions)
        for (const auto& c : r.corners) z(c);
    for (const auto& p : s.points) z(p);
    minPoint = {box.minX, box.minY, zMin};
    maxPoint = {box.maxX, box.maxY, zMax};
}

std::vector<double> Entity::IntersectWith(const Entity& other, int extend) const {
    use("IntersectWith");
    other.use("IntersectWith");
    // Any extension option other than 0 is refused rather than ignored.
    if (extend != 0)
        fail(ErrorKind::NotSupported, QStringLiteral("Only intersections without extension are supported"));
    return geometry::intersect(shape(), other.shape());
}

void Entity::GetXData(const QString& application, std::vector<std::int16_t>& types,
                      std::vector<Variant>& values) const {
    use("GetXData");
    // Both arrays are cleared first, so a call that finds nothing leaves them empty.
    types.clear();
    values.clear();
    if (!extras_) return;
    const std::vector<std::int16_t>& xdataTypes = extras_->xdataTypes;
    const std::vector<Variant>& xdataValues = extras_->xdataValues;
    // With an application named, nothing is taken until a 1001 entry names it.
    bool take = application.isEmpty();
    for (std::size_t i = 0; i < xdataTypes.size(); ++i) {
        // Each 1001 entry decides, by name compared without case, whether it and the entries after
        // it are taken: for types [1001,1000,1001,1040] with values [APP1, x, APP2, 1.5], asking
        // for app2 returns [1001,1040] and [APP2, 1.5].
        if (xdataTypes[i] == 1001 && !application.isEmpty())
            take = xdataValues[i].isText() && xdataValues[i].toText().compare(application, Qt::CaseInsensitive) == 0;
        if (take) {
            types.push_back(xdataTypes[i]);
            values.push_back(xdataValues[i]);
        }
    }
}

void Entity::setXData(std::vector<std::int16_t> types, std::vector<Variant> values) {
    if (types.size() != values.size())
        fail(ErrorKind::InvalidInput, QStringLiteral("Extended data arrays differ in length"));
    // Clearing an entity without extras allocates nothing; with extras, empty arrays replace the
    // stored data.
    if (types.empty() && !extras_) return;
    Extras& more = extras();
    more.xdataTypes = std::move(types);
    more.xdataValues = std::move(values);
}

const MemberTable& Entity::commonMembers() {
    static const MemberTable table{
        member<&Entity::ObjectName>("ObjectName"),
        member<&Entity::EntityName>("EntityName"),
        member<&Entity::Handle>("Handle"),
        computed<Entity>("ObjectID", [](const Entity& e) { return Variant(static_cast<int>(e.ObjectID())); }),
        member<&Entity::Color, &Entity::setColor>("Color"),
        member<&Entity::Layer, &Entity::setLayer>("Layer"),
        member<&Entity::Linetype>("Linetype"),
        member<&Entity::LinetypeScale>("LinetypeScale"),
        member<&Entity::Visible>("Visible"),
    };
    return table;
}

const MemberTable& Entity::members() const { return commonMembers(); }

bool Entity::readMember(const QString&, Variant&) const { return false; }

std::vector<QString> Entity::memberNames() const { return {}; }

Variant Entity::readEntry(const MemberEntry& entry) const {
    // Put back as it was, not cleared: a reader may read another member by name in turn.
    struct Reading {
        const Entity& entity;
        bool before;
        // While the flag is set, modify, keepSame and Update give the owner no member name.
        explicit Reading(const Entity& e) : entity(e), before(e.readingByName_) { entity.readingByName_ = true; }
        ~Reading() { entity.readingByName_ = before; }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
    } reading(*this);
    return entry.read(*this, entry.readFunction);
}

Variant Entity::Property(const QString& name) const {
    const QByteArray member = name.toLatin1();
    use(member.constData());
    const QString lower = name.toLower();
    // Properties stored with setProperty are looked up first, under lower-case keys, and hide any
    // table member of the same name.
    if (extras_)
        if (auto it = extras_->properties.find(lower); it != extras_->properties.end()) return it->second.second;
    if (const MemberEntry* entry = members().find(lower)) return readEntry(*entry);
    Variant value;
    if (readMember(lower, value)) return value;
    fail(ErrorKind::NotSupported, QStringLiteral("Object doesn't support this property or method: %1").arg(name));
}

void Entity::PutProperty(const QString& name, const Variant& value) {
    const MemberEntry* entry = members().find(name);
    if (!entry || !entry->write) {
        const QByteArray member = name.toLatin1();
        use(member.constData());
        // A name without a table entry that HasMember still finds, such as a stored property, is
        // reported as read-only rather than unknown.
        if (!entry && !HasMember(name))
            fail(ErrorKind::NotSupported,
                 QStringLiteral("Object doesn't support this property or method: %1").arg(name));
        fail(ErrorKind::InvalidInput, QStringLiteral("The member is read-only: %1").arg(name));
    }
    // An erased entity says so before its value is looked at; the setter makes the call.
    checkAlive();
    entry->write(*this, value, entry->writeFunction);
}

bool Entity::HasMember(const QString& name) const {
    if (extras_ && !extras_->properties.empty() && extras_->properties.count(name.toLower())) return true;
    if (members().has(name)) return true;
    for (const QString& stored : memberNames())
        if (stored.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::vector<std::pair<QString, Variant>> Entity::Properties() const {
    std::vector<QString> names;
    // Names are gathered in this order: table entries, then memberNames, then stored properties
    // not listed yet, in the spelling they were stored with.
    for (const MemberEntry& entry : members().entries()) names.push_back(entry.name);
    for (QString& n : memberNames()) names.push_back(std::move(n));
    if (extras_)
        for (const auto& property : extras_->properties) {
            const QString& lower = property.first;
            // Compared in lower case so that a stored property that shadows a table member is
            // listed once.
            if (std::none_of(names.begin(), names.end(), [&](const QString& n) { return n.toLower() == lower; }))
                names.push_back(property.second.first);
        }
    std::vector<std::pair<QString, Variant>> out;
    for (const QString& n : names) {
        try {
            out.emplace_back(n, Property(n));
        } catch (const Error&) {
            // Left out: the member exists by name but cannot be read here (e.g. ObjectName below 15).
        }
    }
    return out;
}

Point3 Entity::extrusion() const { return extras_ ? extras_->extrusion : Point3{0.0, 0.0, 1.0}; }

void Entity::setExtrusion(const Point3& normal) {
    // Most entities have the default: they get no room for it.
    if (!extras_ && normal == Point3{0.0, 0.0, 1.0}) return;
    extras().extrusion = normal;
}

double Entity::turnExtrusion(double angle) {
    const Point3 normal = extrusion();
    // A world normal leaves the angle as given; otherwise the normal is turned, and the caller
    // gets turnedNormal's angle change instead of the angle it passed.
    if (geometry::isWorldNormal(normal)) return angle;
    const geometry::TurnedNormal turned = geometry::turnedNormal(normal, angle);
    setExtrusion(turned.normal);
    return turned.angleChange;
}

Entity::Extras& Entity::extras() {
    // The setters above skip default values, so an entity that only ever has defaults never gets
    // this block.
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

void Entity::setClassNameOverride(const QString& className) {
    if (className.isEmpty() && !extras_) return;
    extras().classNameOverride = className;
}

void Entity::setProperty(const QString& name, const Variant& value) {
    extras().properties[name.toLower()] = {name, value};
}

void Entity::attach(EntityOwner* owner, std::uint64_t handle, std::int64_t objectId) {
    owner_ = owner;
    handle_ = handle;
    objectId_ = objectId;
    // Clearing the gone flag lets an entity that is attached again work as before.
    hostGone_ = false;
}

void Entity::detach() {
    owner_ = nullptr;
    // With hostGone_ set, failGoneOrErased reports HostGone instead of ObjectErased.
    hostGone_ = true;
}

std::shared_ptr<Entity> Entity::detachedCopy() const {
    // Like Copy, but the copy is appended to no owner.
    auto copy = clone();
    copyCommonTo(*copy);
    return copy;
}

void Entity::restoreState(const Entity& state) { assignState(state); }

// Only the shared fields and the extras come from other; owner, handle, id and the erased flag are
// not copied.
Entity::Entity(const Entity& other) : std::enable_shared_from_this<Entity>() { other.copyCommonTo(*this); }

Entity& Entity::operator=(const Entity& other) {
    if (this != &other) other.copyCommonTo(*this);
    return *this;
}

void Entity::requireClass(const Entity& to, const Entity& from, const std::type_info& cls) {
    // typeid compares most-derived types, so both objects must be exactly the given class, not a
    // subclass of it.
    if (typeid(to) != cls || typeid(from) != cls)
        fail(ErrorKind::InvalidInput, QStringLiteral("A state of another kind of object cannot be taken back"));
}

void Entity::copyCommonTo(Entity& target) const {
    target.color_ = color_;
    target.layer_ = layer_;
    target.linetype_ = linetype_;
    target.linetypeScale_ = linetypeScale_;
    target.lineweight_ = lineweight_;
    target.visible_ = visible_;
    target.tracksMotion_ = tracksMotion_;
    // The changed-part bits and the motion-tracking flag go with the copy too.
    target.changedParts_ = changedParts_;
    // A deep copy, so later changes to the copy's xdata, true colour or stored properties never
    // reach the source.
    target.extras_ = extras_ ? std::make_unique<Extras>(*extras_) : nullptr;
}

}  // namespace cad
