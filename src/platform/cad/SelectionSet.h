#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Filter.h"
#include "platform/cad/Point3.h"

#include <QString>

#include <memory>
#include <vector>

namespace cad {

// Selection modes of Select and SelectByPolygon.
enum SelectMode : int {
    SelectWindow = 0,           // extents entirely inside the rectangle (border inclusive)
    SelectCrossing = 1,         // inside, or touching the rectangle; corners in any order
    SelectFence = 2,            // SelectByPolygon: touching any segment of the open point list
    SelectPrevious = 3,         // the document's previous selection
    SelectAll = 5,              // every model-space entity
    SelectWindowPolygon = 6,    // SelectByPolygon: entirely inside the closed polygon
    SelectCrossingPolygon = 7,  // SelectByPolygon: inside or touching the polygon
};

// A named selection set.
//
// Order of members: Select and SelectByPolygon append their matches in drawing (creation)
// order; SelectOnScreen appends in the order the user picked, a window or crossing pick adding
// its objects in drawing order; an entity already in the set is never added twice.
// Selection works on the XY projection of model space; Z is ignored. Layers switched off are
// still selected.
//
// Previous selection: a SelectOnScreen that added anything makes those objects the drawing's
// previous selection; Delete does not touch it.
//
// After Delete every member of this object fails SetDeleted (it never re-binds to a later set
// of the same name). An erased member stays in the set; Item on it fails ObjectErased.
class SelectionSet {
public:
    virtual ~SelectionSet() = default;

    virtual QString Name() = 0;
    virtual int Count() = 0;
    // 0-based; out of range fails KeyNotFound; an erased member fails ObjectErased.
    virtual EntityPtr Item(int index) = 0;

    // Interactive selection (Utility's input source): picks, windows, crossings, "previous";
    // Enter ends it (an empty result is no error); Esc fails Cancelled. The filter applies to
    // what the user picks.
    virtual void SelectOnScreen() = 0;
    virtual void SelectOnScreen(const FilterCodes& codes, const FilterValues& values) = 0;
    // SelectWindow, SelectCrossing (p1, p2 used), SelectPrevious, SelectAll (points ignored).
    virtual void Select(int mode, const Point3& p1 = {}, const Point3& p2 = {}, const FilterCodes& codes = {},
                        const FilterValues& values = {}) = 0;
    // SelectFence, SelectWindowPolygon, SelectCrossingPolygon over flat XYZ triples.
    virtual void SelectByPolygon(int mode, const std::vector<double>& points, const FilterCodes& codes = {},
                                 const FilterValues& values = {}) = 0;

    virtual void AddItems(const std::vector<EntityPtr>& entities) = 0;     // appends non-members
    virtual void RemoveItems(const std::vector<EntityPtr>& entities) = 0;  // erased ones accepted
    virtual void Clear() = 0;                                              // empties the set; entities untouched
    virtual void Erase() = 0;   // erases every member from the drawing; the set stays, empty
    virtual void Update() = 0;  // recorded
    virtual void Highlight(bool on) = 0;
    virtual void Delete() = 0;

    class Walk;

protected:
    friend class Walk;
    virtual void walkStarted() = 0;
    virtual void walkEnded() = 0;
    // Item(index) for a walk: the same checks, counted as the same call. `held`: the walk's
    // loop reads what the members hold elsewhere too (see Walk::Reads).
    virtual const EntityPtr& walkedItem(int index, bool held) = 0;
};

// A loop over the members of a set, for as long as it lives. item(i) is Item(i) (the same
// checks and failures, counted as the same call) handed out as the set holds it: a loop over
// many thousand members takes and gives back no count of owners for each. What it hands out
// stays valid until the walk ends, whatever the loop does meanwhile to the set (adds, removes,
// clears, deletes it) or to the drawing. The set must outlive the walk.
class SelectionSet::Walk {
public:
    // What the loop reads of each member, which the walk asks for a few members ahead: the
    // member itself (its place, say), or what it holds elsewhere too (a text's contents).
    enum class Reads { Members, MembersAndHeld };
    explicit Walk(SelectionSet& set, Reads reads = Reads::MembersAndHeld)
        : set_(set), held_(reads == Reads::MembersAndHeld) {
        set_.walkStarted();
    }
    ~Walk() { set_.walkEnded(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    const EntityPtr& item(int index) { return set_.walkedItem(index, held_); }

private:
    SelectionSet& set_;
    bool held_;
};

using SelectionSetPtr = std::shared_ptr<SelectionSet>;

}  // namespace cad
