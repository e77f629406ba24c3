#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/geometry/Motion.h"

#include <memory>
#include <optional>
#include <vector>

namespace cad {

// What a paper-space viewport shows of model space, as its file gives it.
struct ViewportView {
    Point3 center;       // of the frame, on the sheet
    double width = 0.0;  // of the frame, in sheet units
    double height = 0.0;
    Point3 viewCenter;                  // the middle of the view, from the target, turned by the twist
    double viewHeight = 0.0;            // model units across the frame's height
    double twist = 0.0;                 // radians
    Point3 target;                      // model point the view looks at
    Point3 direction{0.0, 0.0, 1.0};    // from the target towards the viewer
    int status = 1;                     // 0: switched off
    int id = 0;                         // 1: the sheet's own view
    std::vector<QString> frozenLayers;  // layers it does not show
};

// A table (or an arc dimension) drawn as its block: placed at `insertion`, its X axis along
// `direction`.
struct TableBlock {
    QString block;
    Point3 insertion;
    Point3 direction{1.0, 0.0, 0.0};
};

// A group of a file's record as read: its code and its text.
struct RecordGroup {
    int code = 0;
    QString value;
};
using RecordGroups = std::vector<RecordGroup>;

// Any other kind the tools only meet as something to skip or to inspect: SPLINE, XLINE, RAY,
// LEADER, 3DSOLID, REGION, SHAPE, TOLERANCE, TRACE, VIEWPORT ... Its members are the values its
// file stored (or fixture values, setProperty); its extents are the points it was given (a
// polyline through them, none = nothing selects it by window or crossing).
class GenericEntity final : public Entity {
public:
    static std::shared_ptr<GenericEntity> create(const QString& dxfType, const QString& className,
                                                 const std::vector<Point3>& outline = {});

    // How a stored point follows the entity when it is moved or rotated.
    enum class Motion {
        Fixed,  // a value, or a point of another space (a viewport's target)
        Moves,  // a place in the drawing: moves and turns with the entity
        Turns,  // a direction (tangent, normal): turns with the entity, does not move
    };
    // Host side (file loading). A value the file stored, read back by its name.
    void setStoredMember(const QString& name, const Variant& value, Motion motion = Motion::Fixed);
    // `Coordinates` reads the outline's points as flat triples (TRACE, LEADER).
    void setCoordinatesFromOutline();
    // An infinite line (XLINE, RAY): it has no finite extents; selection meets it at the
    // outline's points.
    void setUnbounded();
    // Its points are what the file gave, not all of them places on the drawing (directions,
    // targets, view centres of kinds the host does not know): the window does not draw it and
    // leaves it out of the extents it shows.
    void setNotDrawn();
    bool drawn() const { return drawn_; }
    // Move and Rotate refuse a kind whose stored values cannot follow them (modelling data,
    // proxy graphics ...; a viewport's frame does not turn), rather than draw it in one place
    // while its file form says another.
    void setFixedInPlace(bool moves, bool turns) {
        moves_ = moves;
        turns_ = turns;
    }
    // Its outline, closed, hides what lies below it (a wipeout): drawn filled in the
    // background's colour.
    void setMasking() { masking_ = true; }
    bool masks() const { return masking_; }
    // The points it was given, in order.
    const std::vector<Point3>& outline() const { return outline_; }
    // Drawn after all: a kind the window draws from its record or its block.
    void setDrawn() { drawn_ = true; }
    // Host side (file loading): the points its extents and selection go by, instead of those
    // it was made with.
    void setOutline(std::vector<Point3> outline) { outline_ = std::move(outline); }
    // The groups of the file's record, for the kinds the window draws from them (a mesh, a
    // multiline): kept as read and shared by copies. The moves and turns made since are kept
    // beside them: `placed` gives where a point of the record stands now, `turned` where a
    // direction of it points.
    void setRecord(std::shared_ptr<const RecordGroups> groups) { record_ = std::move(groups); }
    const std::shared_ptr<const RecordGroups>& record() const { return record_; }
    Point3 placed(const Point3& asRead) const;
    Point3 turned(const Point3& asRead) const;
    // A viewport's view of model space.
    void setViewportView(const ViewportView& view) { viewport_ = view; }
    const std::optional<ViewportView>& viewportView() const { return viewport_; }
    // A table's block: drawn through it, its extents those of the block where it stands.
    void setTableBlock(const TableBlock& table) { table_ = table; }
    const std::optional<TableBlock>& tableBlock() const { return table_; }
    geometry::Box box() const override;

    QString dxfType() const override { return type_; }
    geometry::Shape shape() const override;

protected:
    GenericEntity() = default;
    QString className() const override { return className_; }
    std::shared_ptr<Entity> clone() const override;
    TOLVANE_ENTITY_STATE(GenericEntity)
    std::size_t heldBytes() const override {
        return outline_.capacity() * sizeof(Point3) + stored_.capacity() * sizeof(Stored);
    }
    void translate(const Point3& delta) override;
    void rotateAbout(const Point3& base, double angle) override;
    bool readMember(const QString& lowerName, Variant& value) const override;
    std::vector<QString> memberNames() const override;
    bool finiteExtents() const override { return !unbounded_; }

private:
    // Why a move or a turn is refused, naming the entity.
    QString refusal(const QString& done) const;

    QString type_;
    QString className_;
    std::vector<Point3> outline_;
    struct Stored {
        QString name;
        Variant value;
        Motion motion;
    };
    std::vector<Stored> stored_;
    bool coordinates_ = false;
    bool unbounded_ = false;
    bool drawn_ = true;
    bool moves_ = true;
    bool turns_ = true;
    bool masking_ = false;
    std::optional<ViewportView> viewport_;
    std::optional<TableBlock> table_;
    std::shared_ptr<const RecordGroups> record_;
    geometry::Motion recordMotion_;  // every move and turn since the record was read
};

}  // namespace cad
