/*
 * Holds one named selection set of model-space entities. It fills the set from the host's picks
 * and windows, from boxes and polygons, from the previous selection or from given lists, each
 * passed through a FilterEvaluator. Members take one of two forms: members_, a list of shared
 * pointers with memberSet_ as its lookup, or, after an area selection into an empty set,
 * areaOrders_, drawing orders into the container held by areaOwner_. size and memberAt read either
 * form, and unpack turns orders into members_ before a change needs the list. Walks keep old
 * storage in walked_ and pin the container's order until the last walk ends.
 */
#include "platform/cad/memory/MemorySelectionSet.h"

#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/FilterEvaluator.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemorySelectionSets.h"
#include "platform/cad/memory/RunPicks.h"

#include <algorithm>

namespace cad::memory {

namespace {
const QString kSelectPrompt = QStringLiteral("Select objects: ");

// "1 found", "3 found, 2 filtered out", "2 found, 1 duplicate".
QString foundLine(int found, int filteredOut, int duplicates) {
    QString line = QStringLiteral("%1 found").arg(found);
    if (filteredOut > 0) line += QStringLiteral(", %1 filtered out").arg(filteredOut);
    // One duplicate is written in the singular; two give ", 2 duplicates". So foundLine(2, 0, 1)
    // is "2 found, 1 duplicate".
    if (duplicates > 0)
        line += duplicates == 1 ? QStringLiteral(", 1 duplicate") : QStringLiteral(", %1 duplicates").arg(duplicates);
    return line;
}
}  // namespace

MemorySelectionSet::MemorySelectionSet(MemoryDocument* document, const QString& name)
    : DocumentPart(document), name_(name) {}

MemoryDocument& MemorySelectionSet::check(const char* member) const {
    MemoryDocument& doc = use(member);
    // A set that Delete has run on fails every later public call, even through a pointer still
    // held.
    if (deleted_) fail(ErrorKind::SetDeleted, QStringLiteral("The selection set %1 was deleted").arg(name_));
    return doc;
}

void MemorySelectionSet::unpack() {
    // Nothing to do when the set is already in list form.
    if (!areaOwner_) return;
    members_.reserve(areaOrders_.size());
    for (const std::uint32_t order : areaOrders_) members_.push_back(areaOwner_->at(order));
    // Swapping with an empty vector releases the orders' storage, which clear would keep.
    std::vector<std::uint32_t>().swap(areaOrders_);
    areaOwner_.reset();
    // memberSet_ is not built here. It is only marked stale, so indexMembers builds it when a
    // later call needs it; an empty list needs no index.
    memberSetStale_ = !members_.empty();
}

void MemorySelectionSet::keepWalked(bool copy) {
    // Nothing is kept when no walk runs or there is no storage to keep.
    if (walks_ == 0 || members_.empty()) return;
    std::vector<EntityPtr> next;
    if (copy) {
        // With copy, the new list has room for as many appends again before its own storage moves.
        next.reserve(members_.size() * 2);
        next.assign(members_.begin(), members_.end());
    }
    // The old storage moves into walked_ whole, so references a walk holds into it stay valid
    // until walkEnded clears walked_.
    walked_.push_back(std::move(members_));
    members_ = std::move(next);
}

void MemorySelectionSet::walkStarted() { ++walks_; }

void MemorySelectionSet::walkEnded() {
    // Walks may nest. Only the end of the last one releases the kept storage and unpins each
    // pinned container.
    if (--walks_ > 0) return;
    walked_.clear();
    for (const auto& container : walkPinned_) container->unpinOrder();
    walkPinned_.clear();
}

void MemorySelectionSet::forgetMembers() {
    // A running walk keeps the old storage, so members_ can start again empty.
    keepWalked(false);
    members_.clear();
    areaOrders_.clear();
    areaOwner_.reset();
    memberSet_.clear();
    memberSetStale_ = false;
}

const std::vector<EntityPtr>& MemorySelectionSet::members() {
    unpack();
    return members_;
}

void MemorySelectionSet::indexMembers() {
    unpack();
    // The index is built only when stale; append relies on it to spot duplicates.
    if (!memberSetStale_) return;
    memberSet_.reserve(members_.size());
    for (const auto& e : members_) memberSet_.insert(e.get());
    memberSetStale_ = false;
}

bool MemorySelectionSet::append(const EntityPtr& entity) {
    indexMembers();
    // A failed insert means the entity is already a member: nothing is appended and false goes
    // back, which selectOnScreen counts as a duplicate.
    if (!memberSet_.insert(entity.get()).second) return false;
    // Must come before push_back, so a reallocation cannot move storage a walk still reads.
    roomToAppend();
    members_.push_back(entity);
    return true;
}

void MemorySelectionSet::appendMatching(std::vector<EntityPtr> entities, const FilterEvaluator& filter, bool distinct) {
    // A distinct list into an empty set takes the filtered vector as members_ directly. For
    // example, SelectAll over 10 entities of which 4 match leaves 4 members and a stale, empty
    // memberSet_.
    if (distinct && size() == 0) {
        // Membership is looked up only when a later call needs it.
        std::erase_if(entities, [&](const EntityPtr& e) { return !filter.matches(*e); });
        members_ = std::move(entities);
        memberSet_.clear();
        memberSetStale_ = !members_.empty();
        return;
    }
    // Otherwise each match goes through append, which skips entities already in the set.
    for (const auto& e : entities)
        if (filter.matches(*e)) append(e);
}

void MemorySelectionSet::appendArea(MemoryDocument& doc, const geometry::Box& area, EntityContainer::AreaRule rule,
                                    const std::function<bool(const geometry::Shape&)>& test,
                                    const FilterEvaluator& filter) {
    EntityContainer& model = doc.modelSpace();
    std::vector<std::uint32_t> orders;
    // ordersInArea fills the orders in the area, and keepMatching then drops those the filter
    // refuses.
    model.ordersInArea(area, rule, test, orders);
    model.keepMatching(orders, filter);
    // An empty set keeps the orders as they are, with no shared pointer per entity. areaOwner_ is
    // set only when something matched, so an empty result leaves the set in list form.
    if (size() == 0) {
        // Membership is looked up only when a later call needs it.
        forgetMembers();
        if (!orders.empty()) {
            areaOwner_ = doc.sharedModelSpace();
            areaOrders_ = std::move(orders);
        }
        return;
    }
    // A set that already has members adds each match through append, which unpacks area orders
    // first and skips duplicates.
    for (const std::uint32_t order : orders) append(model.at(order));
}

QString MemorySelectionSet::Name() {
    check("Name");
    return name_;
}

int MemorySelectionSet::Count() {
    check("Count");
    // Counts whichever form holds the members.
    return static_cast<int>(size());
}

std::size_t MemorySelectionSet::checkedItem(int index) const {
    check("Item");
    // A negative index or one at or past the size fails with KeyNotFound.
    if (index < 0 || static_cast<std::size_t>(index) >= size())
        fail(ErrorKind::KeyNotFound, QStringLiteral("No item %1 in %2").arg(index).arg(name_));
    // An erased entity stays in the set, but reading it by index fails with ObjectErased.
    if (memberAt(static_cast<std::size_t>(index))->isErased())
        fail(ErrorKind::ObjectErased, QStringLiteral("Object was erased"));
    return static_cast<std::size_t>(index);
}

EntityPtr MemorySelectionSet::Item(int index) { return memberAt(checkedItem(index)); }

const EntityPtr& MemorySelectionSet::walkedItem(int index, bool held) {
    // Returns a reference into the set's storage rather than a copy, so the storage must stay put
    // while the walk runs.
    const std::size_t place = checkedItem(index);
    if (!areaOwner_) {
        // A walk's step reads and writes a member and, unless it reads the members alone, what
        // the member holds elsewhere (a text's contents).
        askAheadInList(members_, place, held);
        return members_[place];
    }
    // An area selection's members are handed out where the drawing holds them, which stays put
    // while the walk runs (a step may fill the set anew by an area).
    if (walkPinned_.empty() || walkPinned_.back() != areaOwner_) {
        walkPinned_.push_back(areaOwner_);
        areaOwner_->pinOrder();
    }
    const std::size_t count = areaOrders_.size();
    // At place p the entity at p plus twice kAskAheadTurns is asked ahead, and, when held, the one
    // at p plus kAskAheadTurns as well. Places at or past the count are skipped near the end.
    if (place + 2 * kAskAheadTurns < count) areaOwner_->at(areaOrders_[place + 2 * kAskAheadTurns])->askAhead();
    if (held && place + kAskAheadTurns < count) areaOwner_->at(areaOrders_[place + kAskAheadTurns])->askAheadHeld();
    return areaOwner_->at(areaOrders_[place]);
}

void MemorySelectionSet::SelectOnScreen() {
    check("SelectOnScreen");
    // Runs with no filter codes and no filter values.
    selectOnScreen(FilterEvaluator({}, {}));
}

void MemorySelectionSet::SelectOnScreen(const FilterCodes& codes, const FilterValues& values) {
    check("SelectOnScreen");
    selectOnScreen(FilterEvaluator(codes, values));
}

void MemorySelectionSet::selectOnScreen(const FilterEvaluator& filter) {
    MemoryDocument& doc = document();
    EntityContainer& model = doc.modelSpace();
    // The prompt is shown once up front; each request after that carries the same prompt.
    doc.showPrompt(kSelectPrompt);
    // Every pick is of model space: what the picks add is kept as its drawing orders, here, in
    // the highlighted picks and in the previous selection, and a window of a hundred thousand
    // texts makes no shared pointer for any of them.
    std::vector<std::uint32_t> added;
    // Each pick or window says what it found and what the filter left out, and only what the
    // filter takes is highlighted: a pick that changes nothing shows as one. `picked` is
    // filtered where it stands. `distinct`: it holds each entity once (a window's finds), so a
    // set still empty takes the orders as they are, its membership made when a later call needs it.
    auto take = [&](std::vector<std::uint32_t>& picked, bool distinct) {
        const std::size_t found = picked.size();
        model.keepMatching(picked, filter);
        // For example, a window that finds 5 entities of which the filter keeps 3 reports "5
        // found, 2 filtered out".
        const std::size_t filteredOut = found - picked.size();
        int duplicates = 0;
        if (distinct && size() == 0) {
            forgetMembers();
            if (!picked.empty()) {
                areaOwner_ = doc.sharedModelSpace();
                // This copies picked, because the thread_local list is reused by the next pick.
                areaOrders_ = picked;
            }
        } else {
            // Compacts picked in place, keeping only the orders append really added. For example,
            // with 9 already a member, [7, 9, 12] becomes [7, 12], with one duplicate reported.
            std::size_t kept = 0;
            for (const std::uint32_t order : picked) {
                if (append(model.at(order)))
                    picked[kept++] = order;
                else
                    ++duplicates;
            }
            picked.resize(kept);
        }
        doc.showPrompt(foundLine(static_cast<int>(found), static_cast<int>(filteredOut), duplicates));
        // The highlighted picks and `added` get only entities this pick newly added.
        doc.runPicks().add(picked);
        added.insert(added.end(), picked.begin(), picked.end());
    };
    // The orders of a pick or a window go into one list kept from pick to pick (the room kept
    // unless a pick found very many).
    thread_local std::vector<std::uint32_t> picked;
    auto takeOne = [&](const EntityPtr& entity) {
        picked.clear();
        // A pick that hits nothing gives an empty list, which is still reported as "0 found".
        if (entity) picked.push_back(static_cast<std::uint32_t>(EntityContainer::orderOf(*entity)));
        take(picked, true);
    };
    auto takeArea = [&](const geometry::Box& box, EntityContainer::AreaRule rule,
                        const std::function<bool(const geometry::Shape&)>& test) {
        model.ordersInArea(box, rule, test, picked);
        take(picked, true);
        constexpr std::size_t kKeep = std::size_t{1} << 20;
        // Storage over 2^20 orders is let go after the window, so one very large window does not
        // hold it from then on.
        if (picked.capacity() > kKeep) std::vector<std::uint32_t>().swap(picked);
    };
    auto takePrevious = [&] {
        picked.clear();
        // Erased entities are dropped before counting, so they are not reported as found. take
        // runs with distinct false, so members already in the set count as duplicates.
        for (const std::uint32_t order : doc.previousOrders())
            if (!model.at(order)->isErased()) picked.push_back(order);
        take(picked, false);
    };
    InputRequest request;
    request.kind = InputRequest::Kind::SelectObjects;
    request.prompt = kSelectPrompt;
    for (;;) {
        const InputAnswer a = doc.host().ask(request);
        switch (a.kind) {
        case InputAnswer::Kind::Enter: {
            // The previous selection is replaced only if this selection added something; a
            // selection that adds nothing leaves the old one in place.
            if (!added.empty()) doc.setPreviousSelection(std::move(added));
            doc.runPicks().selectionEnded();
            return;
        }
        case InputAnswer::Kind::Escape: {
            // A cancelled selection adds nothing.
            indexMembers();
            for (const std::uint32_t order : added) memberSet_.erase(model.at(order).get());
            keepWalked(true);
            members_.erase(std::remove_if(members_.begin(), members_.end(),
                                          [&](const EntityPtr& e) { return memberSet_.count(e.get()) == 0; }),
                           members_.end());
            doc.runPicks().clear();
            fail(ErrorKind::Cancelled, QStringLiteral("*Cancel*"));
        }
        case InputAnswer::Kind::Pick:
            // A pick that carries a handle is resolved through findHandle and pickable. One
            // without a handle falls through to a point pick within the pick aperture.
            if (!a.handle.isEmpty()) {
                takeOne(doc.pickable(doc.findHandle(a.handle)));
                break;
            }
            [[fallthrough]];
        case InputAnswer::Kind::Point: takeOne(model.pickAt(a.point, doc.pickAperture())); break;
        case InputAnswer::Kind::Window: {
            const auto box = geometry::Box::of(a.point, a.corner);
            takeArea(box, EntityContainer::AreaRule::BoxInside, {});
            break;
        }
        case InputAnswer::Kind::Crossing: {
            const auto box = geometry::Box::of(a.point, a.corner);
            takeArea(box, EntityContainer::AreaRule::BoxInsideOrTouches, {});
            break;
        }
        case InputAnswer::Kind::Previous: takePrevious(); break;
        case InputAnswer::Kind::Text: {
            // "p" and " all " both match after trimming and upper-casing. Any other word is
            // ignored, and the loop asks again.
            const QString word = a.text.trimmed().toUpper();
            if (word == QLatin1String("P")) {
                takePrevious();
            } else if (word == QLatin1String("ALL")) {
                picked.clear();
                for (const EntityPtr& e : model.entities())
                    picked.push_back(static_cast<std::uint32_t>(EntityContainer::orderOf(*e)));
                take(picked, true);
            }
            break;
        }
        case InputAnswer::Kind::Miss:
        // These answers change nothing, and the loop asks again.
        case InputAnswer::Kind::Angle: break;
        }
    }
}

void MemorySelectionSet::Select(int mode, const Point3& p1, const Point3& p2, const FilterCodes& codes,
                                const FilterValues& values) {
    MemoryDocument& doc = check("Select");
    const FilterEvaluator filter(codes, values);
    EntityContainer& model = doc.modelSpace();
    // Window keeps entities inside the box; crossing also keeps those that touch it.
    const auto box = geometry::Box::of(p1, p2);
    switch (mode) {
    case SelectWindow: appendArea(doc, box, EntityContainer::AreaRule::BoxInside, {}, filter); break;
    case SelectCrossing: appendArea(doc, box, EntityContainer::AreaRule::BoxInsideOrTouches, {}, filter); break;
    // The previous selection goes through the non-distinct path, so entities already in the set
    // are skipped.
    case SelectPrevious: appendMatching(doc.previousSelection(), filter); break;
    case SelectAll: appendMatching(model.entities(), filter, true); break;
    // Any other mode fails with InvalidInput before the set changes.
    default: fail(ErrorKind::InvalidInput, QStringLiteral("Invalid selection mode %1").arg(mode));
    }
}

void MemorySelectionSet::SelectByPolygon(int mode, const std::vector<double>& points, const FilterCodes& codes,
                                         const FilterValues& values) {
    MemoryDocument& doc = check("SelectByPolygon");
    // Points come as flat x, y, z triples: 6 numbers give two points, 9 give three, and 7 fails.
    if (points.size() % 3 != 0 || points.size() < 6)
        fail(ErrorKind::InvalidInput, QStringLiteral("A polygon needs at least two points (flat triples)"));
    const FilterEvaluator filter(codes, values);
    std::vector<Point3> polygon;
    geometry::Box box;
    for (std::size_t i = 0; i < points.size(); i += 3) {
        polygon.push_back({points[i], points[i + 1], points[i + 2]});
        // The box uses only x and y. It narrows the area query, and the test then decides on each
        // shape.
        box.add(points[i], points[i + 1]);
    }
    switch (mode) {
    // A fence works with two points; the window and crossing polygons need three.
    case SelectFence:
        appendArea(doc, box, EntityContainer::AreaRule::Shape,
                   [&](const geometry::Shape& s) { return geometry::touchesFence(s, polygon); }, filter);
        break;
    case SelectWindowPolygon:
        if (polygon.size() < 3) fail(ErrorKind::InvalidInput, QStringLiteral("A polygon needs at least three points"));
        appendArea(doc, box, EntityContainer::AreaRule::Shape,
                   [&](const geometry::Shape& s) { return geometry::insidePolygon(s, polygon); }, filter);
        break;
    case SelectCrossingPolygon:
        if (polygon.size() < 3) fail(ErrorKind::InvalidInput, QStringLiteral("A polygon needs at least three points"));
        appendArea(doc, box, EntityContainer::AreaRule::Shape,
                   [&](const geometry::Shape& s) { return geometry::touchesPolygon(s, polygon); }, filter);
        break;
    default: fail(ErrorKind::InvalidInput, QStringLiteral("Invalid polygon selection mode %1").arg(mode));
    }
}

void MemorySelectionSet::AddItems(const std::vector<EntityPtr>& entities) {
    MemoryDocument& doc = check("AddItems");
    // Every entity is checked before any is appended, so one bad entity leaves the set unchanged.
    // An entity whose handle resolves to another object is taken to be from another drawing.
    for (const auto& e : entities) {
        if (!e) fail(ErrorKind::InvalidInput, QStringLiteral("Invalid object"));
        if (e->isErased()) fail(ErrorKind::ObjectErased, QStringLiteral("Object was erased"));
        if (doc.findHandle(e->handleText()) != e)
            fail(ErrorKind::InvalidInput, QStringLiteral("The object is not in this drawing"));
    }
    for (const auto& e : entities) append(e);
}

void MemorySelectionSet::RemoveItems(const std::vector<EntityPtr>& entities) {
    check("RemoveItems");
    indexMembers();
    // Entities that are not members are ignored.
    for (const auto& e : entities) memberSet_.erase(e.get());
    // Keeps a running walk's storage before members_ is rebuilt without the removed entities.
    keepWalked(true);
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [&](const EntityPtr& e) { return memberSet_.count(e.get()) == 0; }),
                   members_.end());
}

void MemorySelectionSet::Clear() {
    check("Clear");
    forgetMembers();
}

void MemorySelectionSet::Erase() {
    check("Erase");
    for (std::size_t i = 0; i < size(); ++i)
        if (const EntityPtr& e = memberAt(i); !e->isErased()) e->Erase();
    forgetMembers();
}

void MemorySelectionSet::Update() {
    MemoryDocument& doc = check("Update");
    // Update only records the call with the host.
    doc.host().record(QStringLiteral("SelectionSet ") + name_, QStringLiteral("Update"));
}

void MemorySelectionSet::Highlight(bool on) {
    MemoryDocument& doc = check("Highlight");
    for (std::size_t i = 0; i < size(); ++i)
        if (const EntityPtr& e = memberAt(i); !e->isErased()) e->Highlight(on);
    // The host records the state as "True" or "False".
    doc.host().record(QStringLiteral("SelectionSet ") + name_, QStringLiteral("Highlight"), {},
                      on ? QStringLiteral("True") : QStringLiteral("False"));
}

void MemorySelectionSet::Delete() {
    MemoryDocument& doc = check("Delete");
    // deleted_ is set before the table drops its pointer, so calls through any pointer still held
    // fail in check.
    deleted_ = true;
    forgetMembers();
    doc.selectionSetTable().remove(this);
}

}  // namespace cad::memory
