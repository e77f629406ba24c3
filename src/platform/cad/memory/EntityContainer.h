#pragma once

#include "platform/cad/Block.h"
#include "platform/cad/EntityOwner.h"
#include "platform/cad/memory/DocumentPart.h"
#include "platform/cad/memory/DrawOrder.h"
#include "platform/cad/memory/SpatialIndex.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cad::memory {

class FilterEvaluator;

// Model space, paper space or a block definition of a drawing: its entities in drawing order,
// and for model space the spatial index that selections use. Erased entities stay here
// (flagged) so that their handles keep answering ObjectErased.
// The owner's side comes first: every call and change of an entity reaches it, and reaches it
// without an adjustment of the object's address on the way.
class EntityContainer : public EntityOwner,
                        public Block,
                        public DocumentPart,
                        public std::enable_shared_from_this<EntityContainer> {
public:
    EntityContainer(MemoryDocument* document, const QString& name, const Point3& origin, bool layout, bool indexed);
    ~EntityContainer() override;

    // --- Block
    QString Name() override;
    Point3 Origin() override;
    void setOrigin(const Point3& origin) override;
    int Count() override;
    EntityPtr Item(int index) override;
    bool IsLayout() override;
    std::shared_ptr<Text> AddText(const QString& text, const Point3& insertionPoint, double height) override;
    std::shared_ptr<Text> AddText(const QString& text, const Point3& insertionPoint, const QString& height) override;
    std::shared_ptr<MText> AddMText(const Point3& insertionPoint, double width, const QString& text) override;
    std::shared_ptr<Line> AddLine(const Point3& start, const Point3& end) override;
    std::shared_ptr<Circle> AddCircle(const Point3& center, double radius) override;
    std::shared_ptr<Arc> AddArc(const Point3& center, double radius, double startAngle, double endAngle) override;
    std::shared_ptr<Point> AddPoint(const Point3& at) override;
    std::shared_ptr<Polyline> AddPolyline(const std::vector<double>& xyzTriples) override;
    std::shared_ptr<LWPolyline> AddLightWeightPolyline(const std::vector<double>& xyPairs) override;
    std::shared_ptr<Solid> AddSolid(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) override;
    std::shared_ptr<BlockReference> InsertBlock(const Point3& insertionPoint, const QString& name, double xScale,
                                                double yScale, double zScale, double rotation) override;
    std::shared_ptr<BlockReference> InsertBlock(const Point3& insertionPoint, const QString& name, double xScale,
                                                double yScale, double rotation) override;
    std::shared_ptr<AttributeDefinition> AddAttribute(double height, int mode, const QString& prompt,
                                                      const Point3& insertionPoint, const QString& tag,
                                                      const QString& defaultValue) override;
    EntityPtr AddEntity(const EntityPtr& entity) override;

    // --- EntityOwner
    void beforeCall(const Entity& entity, const char* member) const override;
    QString layerName(const QString& name) const override;
    QString textStyleName(const QString& name) const override;
    double textStyleWidth(const QString& name) const override;
    double release() const override;
    bool strictRelease() const override;
    void geometryChanged(Entity& entity) override;
    void* beforeChange(const Entity& entity, const char* member, EntityPart part) override;
    void beforeSameWrite(const Entity& entity, const char* member) override;
    void eraseEntity(Entity& entity) override;
    void appendCopy(const std::shared_ptr<Entity>& copy) override;
    void recordCall(const Entity& entity, const char* call, const char* details) override;
    void update(const Entity& entity, bool guarded) override;
    void askAhead(const Entity& entity) const override {
        if (index_) index_->askAhead(entity);
    }
    bool blockContent(const QString& name, Point3& origin,
                      std::vector<std::shared_ptr<Entity>>& entities) const override;
    bool blockBox(const QString& name, Point3& origin, geometry::Box& box) const override;

    // --- inside the host
    const QString& name() const { return name_; }
    const Point3& origin() const { return origin_; }
    bool layout() const { return layout_; }
    std::shared_ptr<EntityContainer> shared() { return shared_from_this(); }
    // Undo and redo: an entity of this container erased or back again, a base point back,
    // without a record of their own.
    void setErased(Entity& entity, bool erased);
    void putOrigin(const Point3& origin);
    // Live entities in drawing order.
    std::vector<EntityPtr> entities() const;
    // The same without a copy, for a reader that changes nothing while it goes through them.
    const std::vector<EntityPtr>& liveEntities() const { return live(); }
    // The order its file set for drawing them, where that differs from the kept one.
    const DrawOrder& drawOrder() const { return drawOrder_; }
    void setDrawOrder(DrawOrder order) { drawOrder_ = std::move(order); }
    std::size_t liveCount() const { return order_.size() - erased_; }
    // How inArea decides about an entity whose box overlaps the area.
    enum class AreaRule {
        BoxOverlaps,         // its box overlaps the area (drawing, rough candidates)
        BoxInside,           // its box lies inside the area (window selection)
        BoxInsideOrTouches,  // its box lies inside, or else the entity touches the area (crossing)
        Shape,               // the shape test alone (fences, polygons, picks)
    };
    // The area queries below settle the spatial index first (see SpatialIndex): they are made
    // on the thread that owns the drawing.
    // Live entities whose XY boxes overlap the area and that pass the rule, in drawing order.
    std::vector<EntityPtr> inArea(const geometry::Box& area, AreaRule rule,
                                  const std::function<bool(const geometry::Shape&)>& test = {});
    // The same into `out`, which is cleared first: a caller that asks again and again keeps
    // one list rather than getting a new one each time.
    void inArea(const geometry::Box& area, AreaRule rule, const std::function<bool(const geometry::Shape&)>& test,
                std::vector<EntityPtr>& out);
    // The same as drawing orders (see at()) into `out`, which is cleared first: a caller that
    // keeps many of them holds no shared pointer each. 32 bits, which a container's orders fit
    // (see EntityUpkeep): a set kept as orders holds half the memory.
    void ordersInArea(const geometry::Box& area, AreaRule rule, const std::function<bool(const geometry::Shape&)>& test,
                      std::vector<std::uint32_t>& out);
    // Keeps the drawing orders whose entities the filter takes, in their order. A filter of
    // kinds alone decides from the kinds the container keeps beside its order, without a look
    // at each entity.
    void keepMatching(std::vector<std::uint32_t>& orders, const FilterEvaluator& filter) const;
    // The entity of a drawing order; the container keeps it (erased ones too) while it lives.
    const EntityPtr& at(std::uint64_t order) const { return order_[order]; }
    // While pinned, what at() hands out stays where it is, whatever is added meanwhile: the
    // drawing order outgrown is kept, as it stands, until the last pin goes. A walk over a set
    // of thousands hands out its members so, without a shared pointer for each.
    void pinOrder() const { ++pins_; }
    void unpinOrder() const {
        if (--pins_ == 0) outgrown_.clear();
    }
    // The drawing order of an entity this container holds (see holds()).
    static std::uint64_t orderOf(const Entity& entity) { return EntityUpkeep::drawOrder(entity); }
    // The same with AreaRule::Shape.
    std::vector<EntityPtr> inArea(const geometry::Box& area,
                                  const std::function<bool(const geometry::Shape&)>& test) {
        return inArea(area, AreaRule::Shape, test);
    }
    // Calls `visit` for the live entities whose XY boxes overlap the area, in the order they are
    // drawn (drawOrder(), else the drawing order), with the box each is indexed with; those whose
    // box is smaller than `minSize` both ways go to `visitSmall` instead, or are left out without
    // one (a view draws what would cover less than a pixel as a dot).
    void visitArea(const geometry::Box& area, double minSize,
                   const std::function<void(const Entity&, const geometry::Box&)>& visit,
                   const std::function<void(const Entity&, const geometry::Box&)>& visitSmall = {});
    // The last entity in drawing order within `aperture` of the point, or null.
    EntityPtr pickAt(const Point3& point, double aperture);
    bool holds(const Entity& entity) const;
    // Room for `count` more entities (a drawing being loaded).
    void reserve(std::size_t count);
    // A block definition changed: the block references in this container get new extents
    // (they may use it at any depth), taken into the index before its next query.
    void blockChanged() { referencesStale_ = indexed_; }
    // The box around this definition's content, kept until it or any definition changes.
    geometry::Box contentBox() const;
    // Every definition's kept box is forgotten (one of them changed, and others may hold it).
    static void forgetContentBoxes();
    // Changes whenever what this container holds changes (an entity added, changed or erased,
    // the origin moved); never repeats, also across containers, so a view can keep what it
    // built from the content until the stamp moves on.
    std::uint64_t changeStamp() const;
    // The drawing goes away: every entity fails HostGone from now on.
    void detachAll();

private:
    // ordersInArea's finds, in no set order, into the kept lists: the rows of the index
    // (scratch_.rows) and scratch_.taken.
    void takeInArea(const geometry::Box& area, AreaRule rule, const std::function<bool(const geometry::Shape&)>& test);
    template <class T>
    std::shared_ptr<T> take(std::shared_ptr<T> entity, bool currentStyle = false);
    // visitArea in the drawing order.
    void visitKeptOrder(const geometry::Box& area, double minSize,
                        const std::function<void(const Entity&, const geometry::Box&)>& visit,
                        const std::function<void(const Entity&, const geometry::Box&)>& visitSmall);
    void takeIn(const EntityPtr& entity);
    std::shared_ptr<BlockReference> insert(const Point3& p, const QString& name, double xs, double ys, double zs,
                                           double rotation);
    const std::vector<EntityPtr>& live() const;

    QString name_;
    Point3 origin_;
    bool layout_;
    bool indexed_;
    std::vector<EntityPtr> order_;  // all entities ever taken in, erased ones included
    DrawOrder drawOrder_;
    mutable int pins_ = 0;
    mutable std::vector<std::vector<EntityPtr>> outgrown_;  // orders outgrown while pinned
    // A bit per drawing order: the block references, whose boxes follow their definitions and
    // whose geometry may be narrower than their boxes. Found without a look at each entity.
    std::vector<std::uint64_t> references_;
    // A bit per drawing order: the entities whose boxes may be wider than their geometry (block
    // references, kinds that show a block). Every other entity's box is its geometry's, which
    // therefore reaches each side of it.
    std::vector<std::uint64_t> looseBoxes_;
    // Per drawing order, its entity's kind (dxfType) as a place in kindNames_; kMixedKind for
    // the kinds beyond what a byte names, which are asked of the entity.
    std::vector<std::uint8_t> kinds_;
    std::vector<QString> kindNames_;
    // Indexed containers only: per drawing order, for a line, which corner of its box it starts
    // at (1 + 1 where it starts at the box's greater X + 2 where at its greater Y); 0 for other
    // kinds. With the index's box it gives the line's ends exactly: a crossing window decides
    // about a line across its border without a look at the line.
    std::vector<std::uint8_t> lineEnds_;
    static std::uint8_t lineEndsOf(const Entity& entity);
    std::uint8_t lineEndsAt(std::uint64_t order) const { return indexed_ ? lineEnds_[order] : 0; }
    static constexpr std::uint8_t kMixedKind = 255;
    std::uint8_t kindOf(const Entity& entity);
    static void mark(std::vector<std::uint64_t>& bits, std::uint64_t order) {
        if (bits.size() <= order / 64) bits.resize(order / 64 + 1, 0);
        bits[order / 64] |= std::uint64_t{1} << (order % 64);
    }
    static bool marked(const std::vector<std::uint64_t>& bits, std::uint64_t order) {
        return order / 64 < bits.size() && (bits[order / 64] >> (order % 64) & 1) != 0;
    }
    bool isReference(std::uint64_t order) const { return marked(references_, order); }
    std::size_t erased_ = 0;
    mutable std::vector<EntityPtr> live_;  // cache for Item(): live entities in order
    mutable bool liveDirty_ = true;
    // Brings the index's boxes of block references up to date after a definition changed.
    void settleReferences();
    mutable geometry::Box contentBox_;
    mutable bool contentBoxKnown_ = false;
    // What forgetContentBoxes() counted when the box was worked out.
    mutable std::uint64_t contentBoxCount_ = 0;
    bool referencesStale_ = false;
    mutable bool contentBoxBusy_ = false;  // being computed: a use of itself adds nothing
    // The stamp is drawn when asked for after a change: a tool changing thousands of entities
    // marks the container as often and draws one stamp.
    mutable std::uint64_t changeStamp_ = 0;
    mutable bool changed_ = true;
    void touch() { changed_ = true; }
    // Indexed containers only: a drawing has thousands of blocks, which need none.
    std::unique_ptr<SpatialIndex> index_;
    // Kept between area queries so that a query allocates only what it returns.
    struct Scratch {
        std::vector<SpatialIndex::Hit> hits;
        // What an area query takes, as drawing orders fit in 32 bits (see EntityUpkeep), room
        // for sorting them, and the sorted orders of the queries that hand out entities.
        std::vector<std::uint32_t> taken, spare, orders;
        // Rows of orders inside the area, where the index keeps them.
        std::vector<SpatialIndex::Row> rows;
    };
    Scratch scratch_;
};

}  // namespace cad::memory
