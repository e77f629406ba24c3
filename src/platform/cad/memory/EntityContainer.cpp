#include "platform/cad/memory/EntityContainer.h"

#include "platform/cad/Cad.h"
#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/DrawingBlock.h"
#include "platform/cad/memory/EntityUpkeep.h"
#include "platform/cad/memory/FilterEvaluator.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/LargePages.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/SortOrders.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/UndoHistory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <typeinfo>
#include <utility>

namespace cad::memory {

EntityContainer::EntityContainer(MemoryDocument* document, const QString& name, const Point3& origin, bool layout,
                                 bool indexed)
    : DocumentPart(document), name_(name), origin_(origin), layout_(layout), indexed_(indexed),
      index_(indexed ? std::make_unique<SpatialIndex>() : nullptr) {}

std::uint64_t EntityContainer::changeStamp() const {
    static std::atomic<std::uint64_t> stamps{0};
    if (changed_) {
        changeStamp_ = ++stamps;
        changed_ = false;
    }
    return changeStamp_;
}

EntityContainer::~EntityContainer() { detachAll(); }

void EntityContainer::detachAll() {
    for (const auto& e : order_) {
        e->detach();
        if (auto ref = entityAs<BlockReference>(e))
            for (const auto& a : ref->attributes()) a->detach();
    }
}

// ------------------------------------------------------------------------- Block

QString EntityContainer::Name() {
    use("Name");
    return name_;
}

Point3 EntityContainer::Origin() {
    use("Origin");
    return origin_;
}

void EntityContainer::setOrigin(const Point3& origin) {
    use("Origin");
    document().undoHistory().originChanging(*this);
    putOrigin(origin);
}

void EntityContainer::putOrigin(const Point3& origin) {
    origin_ = origin;
    touch();
    if (!layout_) document().blockTable().definitionChanged();
}

const std::vector<EntityPtr>& EntityContainer::live() const {
    if (liveDirty_) {
        live_.clear();
        live_.reserve(order_.size() - erased_);
        for (const auto& e : order_)
            if (!e->isErased()) live_.push_back(e);
        liveDirty_ = false;
    }
    return live_;
}

int EntityContainer::Count() {
    use("Count");
    return static_cast<int>(order_.size() - erased_);
}

EntityPtr EntityContainer::Item(int index) {
    use("Item");
    const auto& l = live();
    if (index < 0 || index >= static_cast<int>(l.size()))
        fail(ErrorKind::KeyNotFound, QStringLiteral("No item %1").arg(index));
    return l[index];
}

bool EntityContainer::IsLayout() {
    use("IsLayout");
    return layout_;
}

template <class T>
std::shared_ptr<T> EntityContainer::take(std::shared_ptr<T> entity, bool currentStyle) {
    MemoryDocument& doc = document();
    entity->setLayer(doc.variables().get(QStringLiteral("CLAYER")).toText());
    if (currentStyle) {
        const QString style = doc.variables().get(QStringLiteral("TEXTSTYLE")).toText();
        if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, MText> || std::is_same_v<T, AttributeDefinition>)
            entity->setStyleName(style);
    }
    takeIn(entity);
    return entity;
}

void EntityContainer::takeIn(const EntityPtr& entity) {
    MemoryDocument& doc = document();
    EntityUpkeep::setDrawOrder(*entity, static_cast<std::uint32_t>(order_.size()));
    doc.registerEntity(entity, this);
    if (pins_ > 0 && order_.size() == order_.capacity()) {
        std::vector<EntityPtr> grown;
        grown.reserve(order_.capacity() * 2 + 16);
        grown.assign(order_.begin(), order_.end());
        outgrown_.push_back(std::exchange(order_, std::move(grown)));
    }
    // The order is read at random places by every area query (the entities a crossing window
    // looks at): its pages are large where the system allows.
    if (order_.size() == order_.capacity()) largeRoomFor(order_, order_.size() + 1);
    order_.push_back(entity);
    kinds_.push_back(kindOf(*entity));
    if (indexed_) lineEnds_.push_back(lineEndsOf(*entity));
    doc.undoHistory().added(*entity);
    // What a block definition holds shows through its references: only layouts are reported.
    if (layout_) doc.changeSummary().added(*entity);
    liveDirty_ = true;
    if (const Entity& added = *entity; typeid(added) == typeid(GenericEntity)) mark(looseBoxes_, order_.size() - 1);
    if (auto ref = entityAs<BlockReference>(entity)) {
        mark(references_, order_.size() - 1);
        mark(looseBoxes_, order_.size() - 1);
        for (const auto& a : ref->attributes()) {
            doc.registerEntity(a, this);
            doc.noteAttribute(a.get(), entity);
        }
    }
    if (indexed_) index_->insert(entity.get(), EntityUpkeep::drawOrder(*entity), entity->box());
    contentBoxKnown_ = false;
    touch();
    if (!layout_) doc.blockTable().definitionChanged();
}

std::shared_ptr<Text> EntityContainer::AddText(const QString& text, const Point3& insertionPoint, double height) {
    use("AddText");
    return take(Text::create(text, insertionPoint, height), true);
}

std::shared_ptr<Text> EntityContainer::AddText(const QString& text, const Point3& insertionPoint,
                                               const QString& height) {
    use("AddText");
    bool ok = false;
    const double h = height.trimmed().toDouble(&ok);
    if (!ok) fail(ErrorKind::InvalidInput, QStringLiteral("Type mismatch: the height is not a number"));
    return take(Text::create(text, insertionPoint, h), true);
}

std::shared_ptr<MText> EntityContainer::AddMText(const Point3& insertionPoint, double width, const QString& text) {
    use("AddMText");
    const double h = document().variables().get(QStringLiteral("TEXTSIZE")).toDouble();
    return take(MText::create(insertionPoint, width, text, h), true);
}

std::shared_ptr<Line> EntityContainer::AddLine(const Point3& start, const Point3& end) {
    use("AddLine");
    return take(Line::create(start, end));
}

std::shared_ptr<Circle> EntityContainer::AddCircle(const Point3& center, double radius) {
    use("AddCircle");
    return take(Circle::create(center, radius));
}

std::shared_ptr<Arc> EntityContainer::AddArc(const Point3& center, double radius, double startAngle, double endAngle) {
    use("AddArc");
    return take(Arc::create(center, radius, startAngle, endAngle));
}

std::shared_ptr<Point> EntityContainer::AddPoint(const Point3& at) {
    use("AddPoint");
    return take(Point::create(at));
}

std::shared_ptr<Polyline> EntityContainer::AddPolyline(const std::vector<double>& xyzTriples) {
    use("AddPolyline");
    return take(Polyline::create(xyzTriples));
}

std::shared_ptr<LWPolyline> EntityContainer::AddLightWeightPolyline(const std::vector<double>& xyPairs) {
    use("AddLightWeightPolyline");
    return take(LWPolyline::create(xyPairs));
}

std::shared_ptr<Solid> EntityContainer::AddSolid(const Point3& p1, const Point3& p2, const Point3& p3,
                                                 const Point3& p4) {
    use("AddSolid");
    return take(Solid::create(p1, p2, p3, p4));
}

std::shared_ptr<BlockReference> EntityContainer::InsertBlock(const Point3& p, const QString& name, double xs, double ys,
                                                             double zs, double rotation) {
    use("InsertBlock");
    document().host().requireRelease(15.0, "InsertBlock");
    return insert(p, name, xs, ys, zs, rotation);
}

std::shared_ptr<BlockReference> EntityContainer::InsertBlock(const Point3& p, const QString& name, double xs, double ys,
                                                             double rotation) {
    use("InsertBlock");
    const HostState& host = document().host();
    if (host.settings.strictRelease && host.release >= 15.0)
        fail(ErrorKind::NotSupported, QStringLiteral("InsertBlock takes six arguments from release 15 on"));
    return insert(p, name, xs, ys, 1.0, rotation);
}

std::shared_ptr<BlockReference> EntityContainer::insert(const Point3& p, const QString& name, double xs, double ys,
                                                        double zs, double rotation) {
    MemoryDocument& doc = document();
    const QString blockName = namesDrawingFile(doc, name) ? blockFromDrawing(doc, name) : name;
    EntityContainer* definition = doc.blockTable().find(blockName);
    if (!definition || definition->layout_)
        fail(ErrorKind::KeyNotFound, QStringLiteral("No block named %1").arg(blockName));
    auto ref = BlockReference::create(definition->name_, p, xs, ys, zs, rotation);
    for (const auto& e : definition->entities()) {
        auto def = entityAs<AttributeDefinition>(e);
        if (!def) continue;
        auto place = [&](const Point3& q) {
            const Point3 local{(q.x - definition->origin_.x) * xs, (q.y - definition->origin_.y) * ys,
                               (q.z - definition->origin_.z) * zs};
            return rotatedAbout(local, {}, rotation) + p;
        };
        auto attribute = Attribute::create(def->TagString(), def->TextString(), place(def->InsertionPoint()),
                                           def->Height() * std::fabs(ys));
        attribute->setRotation(def->Rotation() + rotation);
        attribute->setStyleName(def->StyleName());
        attribute->setLayer(def->Layer());
        attribute->setColor(def->Color());
        if (def->HorizontalAlignment() != 0 || def->VerticalAlignment() != 0) {
            attribute->setHorizontalAlignment(def->HorizontalAlignment());
            attribute->setVerticalAlignment(def->VerticalAlignment());
            attribute->setTextAlignmentPoint(place(def->TextAlignmentPoint()));
        }
        ref->addAttribute(attribute);
    }
    return take(ref);
}

std::shared_ptr<AttributeDefinition> EntityContainer::AddAttribute(double height, int, const QString& prompt,
                                                                   const Point3& insertionPoint, const QString& tag,
                                                                   const QString& defaultValue) {
    use("AddAttribute");
    return take(AttributeDefinition::create(tag, prompt, defaultValue, insertionPoint, height), true);
}

EntityPtr EntityContainer::AddEntity(const EntityPtr& entity) {
    use("AddEntity");
    if (!entity || entity->owner() || entity->isErased())
        fail(ErrorKind::InvalidInput, QStringLiteral("The object belongs to a drawing already"));
    // The entity's own layer and style must exist in this drawing.
    MemoryDocument& doc = document();
    (void)doc.layerTable().canonical(entity->layerName());
    const QString style = entity->filterStyleName();
    if (!style.isEmpty()) (void)doc.styleTable().canonical(style);
    takeIn(entity);
    return entity;
}

// ------------------------------------------------------------------------- EntityOwner

void EntityContainer::beforeCall(const Entity&, const char* member) const { use(member); }

QString EntityContainer::layerName(const QString& name) const { return document().layerTable().canonical(name); }

QString EntityContainer::textStyleName(const QString& name) const { return document().styleTable().canonical(name); }

double EntityContainer::textStyleWidth(const QString& name) const {
    const auto style = document().styleTable().find(name);
    const double width = style ? style->state().width : 1.0;
    return width > 0 && std::isfinite(width) ? width : 1.0;
}

double EntityContainer::release() const { return document().host().release; }

bool EntityContainer::strictRelease() const { return document().host().settings.strictRelease; }

std::uint8_t EntityContainer::lineEndsOf(const Entity& entity) {
    if (typeid(entity) != typeid(Line)) return 0;
    geometry::Segment line;
    static_cast<const Line&>(entity).ends(line);
    return static_cast<std::uint8_t>(1 + (line.a.x > line.b.x ? 1 : 0) + (line.a.y > line.b.y ? 2 : 0));
}

void EntityContainer::geometryChanged(Entity& entity) {
    if (indexed_) {
        // The index holds exactly the live entities of the drawing order: asking it spares a
        // look at the drawing order, which reaches far into memory for every one of the
        // thousands of texts a tool rewrites, while the index's slot is read anyway.
        if (index_->refresh(entity)) {
            // A line may have turned about: the corner it starts at is worked out again.
            if (typeid(entity) == typeid(Line)) lineEnds_[EntityUpkeep::drawOrder(entity)] = lineEndsOf(entity);
        } else if (EntityPtr reference = document().referenceOf(&entity); reference && holds(*reference)) {
            // An attribute widens or narrows its block reference.
            index_->update(reference.get(), reference->box());
        }
    }
    contentBoxKnown_ = false;
    touch();
    if (!layout_) document().blockTable().definitionChanged();
}

void* EntityContainer::beforeChange(const Entity& entity, const char* member, EntityPart part) {
    MemoryDocument& doc = document();
    if (member) doc.guard(member);
    if (doc.layerTable().isLocked(entity.layerName()))
        fail(ErrorKind::InvalidInput, QStringLiteral("On locked layer"));
    // Colours and layers change without a change of geometry.
    touch();
    if (layout_) {
        const EntityPtr reference = doc.referenceOf(&entity);
        doc.changeSummary().changed(entity, reference.get());
    }
    // Last, as nothing may fail once the history has kept the part: the entity makes its value
    // where the history says, right after (Entity::modify).
    return doc.undoHistory().changing(entity, part);
}

void EntityContainer::beforeSameWrite(const Entity& entity, const char* member) {
    MemoryDocument& doc = document();
    if (member) doc.guard(member);
    if (doc.layerTable().isLocked(entity.layerName())) fail(ErrorKind::InvalidInput, QStringLiteral("On locked layer"));
}

void EntityContainer::eraseEntity(Entity& entity) {
    if (entity.isErased()) return;
    document().undoHistory().erased(entity);
    if (layout_) document().changeSummary().erased(entity);
    setErased(entity, true);
}

void EntityContainer::setErased(Entity& entity, bool erased) {
    if (entity.isErased() == erased) return;
    if (erased)
        entity.markErased();
    else
        entity.markLive();
    if (auto* ref = dynamic_cast<BlockReference*>(&entity))
        for (const auto& a : ref->attributes()) {
            if (erased)
                a->markErased();
            else
                a->markLive();
        }
    if (EntityUpkeep::drawOrder(entity) < order_.size() && order_[EntityUpkeep::drawOrder(entity)].get() == &entity) {
        if (erased) {
            ++erased_;
            if (indexed_) index_->remove(&entity);
        } else {
            --erased_;
            if (indexed_) {
                index_->insert(&entity, EntityUpkeep::drawOrder(entity), entity.box());
                lineEnds_[EntityUpkeep::drawOrder(entity)] = lineEndsOf(entity);
            }
        }
        liveDirty_ = true;
        contentBoxKnown_ = false;
        touch();
        if (!layout_) document().blockTable().definitionChanged();
    }
}

void EntityContainer::appendCopy(const std::shared_ptr<Entity>& copy) { takeIn(copy); }

void EntityContainer::recordCall(const Entity& entity, const char* call, const char* details) {
    // A tool updates every entity it changed: without the log it costs nothing.
    HostState& host = document().host();
    if (!host.settings.recordCalls) return;
    host.record(QStringLiteral("Entity ") + entity.handleText(), QLatin1String(call), {}, QLatin1String(details));
}

void EntityContainer::update(const Entity& entity, bool guarded) {
    MemoryDocument& doc = document();
    if (guarded) doc.guard("Update");
    if (doc.host().settings.recordCalls) recordCall(entity, "Update", "");
}

bool EntityContainer::blockContent(const QString& name, Point3& origin,
                                   std::vector<std::shared_ptr<Entity>>& entities) const {
    const EntityContainer* definition = document().blockTable().find(name);
    if (!definition || definition->layout_) return false;
    origin = definition->origin_;
    entities = definition->live();
    return true;
}

// ------------------------------------------------------------------------- inside the host

std::vector<EntityPtr> EntityContainer::entities() const { return live(); }

void EntityContainer::reserve(std::size_t count) {
    // A pinned order grows as takeIn lets it.
    if (pins_ == 0) largeRoomFor(order_, order_.size() + count);
    if (indexed_) index_->reserve(count);
}

bool EntityContainer::holds(const Entity& entity) const {
    return entity.owner() == this && !entity.isErased() && EntityUpkeep::drawOrder(entity) < order_.size() &&
           order_[EntityUpkeep::drawOrder(entity)].get() == &entity;
}

std::vector<EntityPtr> EntityContainer::inArea(const geometry::Box& area, AreaRule rule,
                                               const std::function<bool(const geometry::Shape&)>& test) {
    std::vector<EntityPtr> out;
    inArea(area, rule, test, out);
    return out;
}

void EntityContainer::inArea(const geometry::Box& area, AreaRule rule,
                             const std::function<bool(const geometry::Shape&)>& test, std::vector<EntityPtr>& out) {
    std::vector<std::uint32_t>& taken = scratch_.orders;
    ordersInArea(area, rule, test, taken);
    out.clear();
    out.reserve(taken.size());
    // Each copy touches an entity somewhere in memory: ask for the next ones early.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (i + kAhead < taken.size()) __builtin_prefetch(order_[taken[i + kAhead]].get());
        out.push_back(order_[taken[i]]);
    }
}

std::uint8_t EntityContainer::kindOf(const Entity& entity) {
    const QString kind = entity.dxfType();
    // A drawing's entities come in runs of one kind: the last one's is looked at first.
    if (!kinds_.empty() && kinds_.back() != kMixedKind && kindNames_[kinds_.back()] == kind) return kinds_.back();
    for (std::size_t k = 0; k < kindNames_.size(); ++k)
        if (kindNames_[k] == kind) return static_cast<std::uint8_t>(k);
    if (kindNames_.size() == kMixedKind) return kMixedKind;
    kindNames_.push_back(kind);
    return static_cast<std::uint8_t>(kindNames_.size() - 1);
}

void EntityContainer::keepMatching(std::vector<std::uint32_t>& orders, const FilterEvaluator& filter) const {
    if (filter.empty()) return;
    std::size_t kept = 0;
    if (filter.kindsOnly()) {
        // Each kind is asked about once; the entities are looked at only for the kinds beyond
        // what a byte names.
        std::array<std::uint8_t, 256> taken{};  // 0 not asked yet, 1 no, 2 yes
        for (const std::uint32_t order : orders) {
            const std::uint8_t kind = kinds_[order];
            bool take;
            if (kind == kMixedKind) {
                take = filter.matches(*order_[order]);
            } else {
                if (taken[kind] == 0) taken[kind] = filter.matchesKind(kindNames_[kind]) ? 2 : 1;
                take = taken[kind] == 2;
            }
            orders[kept] = order;
            kept += take;
        }
        orders.resize(kept);
        return;
    }
    // Each test looks at an entity somewhere in memory, found through its slot in the drawing
    // order, somewhere else: the slots are asked for early, and the entities once their slots
    // are at hand.
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (i + 2 * kAhead < orders.size()) __builtin_prefetch(&order_[orders[i + 2 * kAhead]]);
        if (i + kAhead < orders.size()) __builtin_prefetch(order_[orders[i + kAhead]].get());
        if (filter.matches(*order_[orders[i]])) orders[kept++] = orders[i];
    }
    orders.resize(kept);
}

void EntityContainer::ordersInArea(const geometry::Box& area, AreaRule rule,
                                   const std::function<bool(const geometry::Shape&)>& test,
                                   std::vector<std::uint32_t>& out) {
    takeInArea(area, rule, test);
    sortOrders(scratch_.rows, scratch_.taken, scratch_.spare, order_.size(), out);
}

namespace {
// The line that starts at corner `ends` (see lineEnds_) of its box and ends at the opposite one.
geometry::Segment lineOf(const geometry::Box& box, std::uint8_t ends) {
    const bool greaterX = ((ends - 1) & 1) != 0, greaterY = ((ends - 1) & 2) != 0;
    return {{greaterX ? box.maxX : box.minX, greaterY ? box.maxY : box.minY, 0},
            {greaterX ? box.minX : box.maxX, greaterY ? box.minY : box.maxY, 0}};
}
}  // namespace

void EntityContainer::takeInArea(const geometry::Box& area, AreaRule rule,
                                 const std::function<bool(const geometry::Shape&)>& test) {
    // Found into the kept lists, then handed over at their size: a caller's new list is made
    // once, not grown step by step over a window's thousands.
    std::vector<std::uint32_t>& taken = scratch_.taken;
    std::vector<SpatialIndex::Hit>& candidates = scratch_.hits;
    candidates.clear();
    taken.clear();
    scratch_.rows.clear();
    settleReferences();
    if (indexed_ && (rule == AreaRule::BoxInside || rule == AreaRule::BoxInsideOrTouches)) {
        // What lies inside is taken by either rule, found by the index without a look at each
        // box of a window's thousands; the rule decides about the rest. The index holds live
        // entities only.
        index_->query(area, scratch_.rows, taken, candidates);
    } else if (indexed_) {
        index_->query(area, candidates);
    } else {
        // The live list holds nothing erased.
        for (const auto& e : live()) candidates.push_back({EntityUpkeep::drawOrder(*e), e->box()});
    }
    // The rule first, so that only what is taken needs ordering; the boxes alone decide
    // without a look at the entity where they can. The entities looked at lie anywhere in
    // memory: those of a stretch of candidates are all asked for before the first is looked
    // at, so that their waits overlap rather than follow one another.
    //
    // An entity's geometry reaches every side of a box that is its geometry's own: with one
    // side of it inside the area, the geometry touches the area. The area is narrowed by more
    // than the rounding of the boxes, so that only the geometry decides about a box at its edge.
    const double margin =
        1e-9 * std::max({1.0, std::fabs(area.minX), std::fabs(area.maxX), std::fabs(area.minY), std::fabs(area.maxY)});
    const double innerMinX = area.minX + margin, innerMaxX = area.maxX - margin;
    const double innerMinY = area.minY + margin, innerMaxY = area.maxY - margin;
    auto sideInside = [&](const geometry::Box& b) {
        auto inX = [&](double x) { return x >= innerMinX && x <= innerMaxX; };
        auto inY = [&](double y) { return y >= innerMinY && y <= innerMaxY; };
        return (inY(b.minY) && inY(b.maxY) && (inX(b.minX) || inX(b.maxX))) ||
               (inX(b.minX) && inX(b.maxX) && (inY(b.minY) || inY(b.maxY)));
    };
    auto looksAt = [&](const SpatialIndex::Hit& c) {
        switch (rule) {
        case AreaRule::BoxOverlaps: return false;
        case AreaRule::BoxInside: return isReference(c.order);
        case AreaRule::BoxInsideOrTouches:
            return !area.contains(c.box) && (marked(looseBoxes_, c.order) || !sideInside(c.box)) &&
                   lineEndsAt(c.order) == 0;
        case AreaRule::Shape: return true;
        }
        return true;
    };
    constexpr std::size_t kStretch = 64;
    for (std::size_t from = 0; from < candidates.size(); from += kStretch) {
        const std::size_t to = std::min(from + kStretch, candidates.size());
        if (rule != AreaRule::BoxOverlaps)
            for (std::size_t i = from; i < to; ++i)
                if (looksAt(candidates[i])) order_[candidates[i].order]->askAhead();
        for (std::size_t i = from; i < to; ++i) {
            const auto& [order, box] = candidates[i];
            bool take = false;
            switch (rule) {
            case AreaRule::BoxOverlaps: take = true; break;
            case AreaRule::BoxInside:
                // A block reference's box may be wider than its geometry: then its geometry decides.
                take = area.contains(box) || (isReference(order) && area.contains(order_[order]->shape().box()));
                break;
            case AreaRule::BoxInsideOrTouches:
                take = area.contains(box) || (!marked(looseBoxes_, order) && sideInside(box)) ||
                       (lineEndsAt(order) != 0 ? geometry::touchesWindow(lineOf(box, lineEndsAt(order)), area)
                                               : geometry::touchesWindow(order_[order]->shape(), area));
                break;
            case AreaRule::Shape: take = test(order_[order]->shape()); break;
            }
            if (take) taken.push_back(static_cast<std::uint32_t>(order));
        }
    }
    // The buffers are kept for the next query, however many it found: they never hold more
    // than one entry per entity, and a window over a large drawing asked for again (a tool's
    // pick after the user's) would otherwise take its memory afresh from the system each time.
}

void EntityContainer::visitArea(const geometry::Box& area, double minSize,
                                const std::function<void(const Entity&, const geometry::Box&)>& visit,
                                const std::function<void(const Entity&, const geometry::Box&)>& visitSmall) {
    if (drawOrder_.empty()) {
        visitKeptOrder(area, minSize, visit, visitSmall);
        return;
    }
    // Found in the kept order, then handed on in the order the file set for drawing them.
    struct Hit {
        const Entity* entity;
        geometry::Box box;
        bool small;
    };
    std::vector<Hit> hits;
    visitKeptOrder(
        area, minSize, [&](const Entity& e, const geometry::Box& box) { hits.push_back({&e, box, false}); },
        [&](const Entity& e, const geometry::Box& box) { hits.push_back({&e, box, true}); });
    drawOrder_.arrange(hits, [](const Hit& hit) -> const Entity& { return *hit.entity; });
    for (const Hit& hit : hits) {
        if (!hit.small)
            visit(*hit.entity, hit.box);
        else if (visitSmall)
            visitSmall(*hit.entity, hit.box);
    }
}

void EntityContainer::visitKeptOrder(const geometry::Box& area, double minSize,
                                     const std::function<void(const Entity&, const geometry::Box&)>& visit,
                                     const std::function<void(const Entity&, const geometry::Box&)>& visitSmall) {
    if (!area.valid) return;
    auto small = [minSize](const geometry::Box& b) { return b.maxX - b.minX < minSize && b.maxY - b.minY < minSize; };
    auto hand = [&](const Entity& e, const geometry::Box& box) {
        if (!small(box))
            visit(e, box);
        else if (visitSmall)
            visitSmall(e, box);
    };
    settleReferences();
    if (!indexed_) {
        for (const auto& e : live()) {
            const geometry::Box box = e->box();
            if (box.overlaps(area)) hand(*e, box);
        }
        return;
    }
    const geometry::Box all = index_->bounds();
    if (!all.valid) return;
    const double overlapX = std::min(area.maxX, all.maxX) - std::max(area.minX, all.minX);
    const double overlapY = std::min(area.maxY, all.maxY) - std::max(area.minY, all.minY);
    const double allArea = (all.maxX - all.minX) * (all.maxY - all.minY);
    if (overlapX >= 0 && overlapY >= 0 && overlapX * overlapY * 4 >= allArea) {
        // Most of the drawing is in the area: walking it in order beats sorting the hits. Each
        // entity lies somewhere in memory: the next ones are asked for early.
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < order_.size(); ++i) {
            if (i + kAhead < order_.size()) __builtin_prefetch(order_[i + kAhead].get());
            const Entity& e = *order_[i];
            if (e.isErased()) continue;
            const geometry::Box* box = index_->boxOf(e);
            if (box && box->overlaps(area)) hand(e, *box);
        }
        return;
    }
    std::vector<SpatialIndex::Hit> hits;
    index_->query(area, hits);
    if (!visitSmall) std::erase_if(hits, [&](const SpatialIndex::Hit& h) { return small(h.box); });
    std::sort(hits.begin(), hits.end(),
              [](const SpatialIndex::Hit& a, const SpatialIndex::Hit& b) { return a.order < b.order; });
    for (const auto& h : hits) hand(*order_[h.order], h.box);
}

EntityPtr EntityContainer::pickAt(const Point3& point, double aperture) {
    geometry::Box box;
    box.add(point.x - aperture, point.y - aperture);
    box.add(point.x + aperture, point.y + aperture);
    // Only the last hit is wanted: the orders are found into the kept list, and one entity
    // is handed out.
    std::vector<std::uint32_t>& taken = scratch_.orders;
    ordersInArea(box, AreaRule::Shape, [&](const geometry::Shape& s) { return geometry::nearPoint(s, point, aperture); },
                 taken);
    return taken.empty() ? nullptr : order_[taken.back()];
}

void EntityContainer::settleReferences() {
    if (!referencesStale_) return;
    referencesStale_ = false;
    // A reference to any block may use the changed one inside, at any depth.
    for (std::size_t w = 0; w < references_.size(); ++w)
        for (std::uint64_t bits = references_[w]; bits != 0; bits &= bits - 1) {
            const EntityPtr& e = order_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            if (!e->isErased()) index_->update(e.get(), e->box());
        }
}

namespace {
// Counts the changes of any definition: a kept content box counted before the last one is
// forgotten. One count for every drawing, so that a box asks nothing of its drawing (a
// definition outlives its drawing while a caller holds it); a change in one drawing makes the
// others work their boxes out again, no more.
std::atomic<std::uint64_t> definitionChanges{1};
}  // namespace

void EntityContainer::forgetContentBoxes() { definitionChanges.fetch_add(1, std::memory_order_relaxed); }

geometry::Box EntityContainer::contentBox() const {
    const std::uint64_t count = definitionChanges.load(std::memory_order_relaxed);
    if (contentBoxKnown_ && contentBoxCount_ != count) contentBoxKnown_ = false;
    if (contentBoxKnown_ || contentBoxBusy_) return contentBoxKnown_ ? contentBox_ : geometry::Box{};
    contentBoxBusy_ = true;
    geometry::Box box;
    for (const auto& e : live()) {
        // Attribute definitions are shown through the references' attributes.
        if (e->dxfType() == QLatin1String("ATTDEF")) continue;
        box.add(e->box());
    }
    contentBoxBusy_ = false;
    contentBox_ = box;
    contentBoxKnown_ = true;
    contentBoxCount_ = count;
    return box;
}

bool EntityContainer::blockBox(const QString& name, Point3& origin, geometry::Box& box) const {
    const EntityContainer* definition = document().blockTable().find(name);
    if (!definition || definition->layout_) return false;
    origin = definition->origin_;
    box = definition->contentBox();
    return true;
}

}  // namespace cad::memory
