#include "platform/cad/memory/ChangeSummary.h"

#include "platform/cad/Entity.h"
#include "platform/cad/entities/GenericEntity.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/EntityUpkeep.h"
#include "platform/cad/memory/HostState.h"

#include <QStringList>

#include <algorithm>
#include <typeinfo>

namespace cad::memory {

namespace {

// While a request waits for the user the tool that asked is still running: its line comes once
// it has finished, so the settled calls are looked at again this often.
constexpr int kWaitingRetryMilliseconds = 100;

// The kind names of one class are one text, shared: a run of ten thousand texts compares
// where they lie before their letters.
bool sameKind(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

struct KindName {
    const char* dxfType;
    const char* one;
    const char* many;
};

constexpr KindName kKindNames[] = {
    {"TEXT", "text", "texts"},
    {"MTEXT", "multiline text", "multiline texts"},
    {"ATTRIB", "attribute", "attributes"},
    {"ATTDEF", "attribute definition", "attribute definitions"},
    {"INSERT", "block reference", "block references"},
    {"LWPOLYLINE", "polyline", "polylines"},
    {"POLYLINE", "polyline", "polylines"},
    {"HATCH", "hatch", "hatches"},
    {"IMAGE", "image", "images"},
};

}  // namespace

ChangeSummary::ChangeSummary(HostState& host, CommandLine& commandLine)
    : host_(host), commandLine_(commandLine), reportAfterRun_([this] {
          armed_ = false;
          settle();
      }) {}

ChangeSummary::~ChangeSummary() = default;

QString ChangeSummary::kindName(const QString& dxfType, int count) {
    for (const KindName& k : kKindNames)
        if (dxfType.compare(QLatin1String(k.dxfType), Qt::CaseInsensitive) == 0)
            return QLatin1String(count == 1 ? k.one : k.many);
    // The other kinds are named by their type: "line", "circle", "dimension", "spline" ...
    const QString one = dxfType.toLower();
    if (count == 1) return one;
    const bool sibilant = one.endsWith(QLatin1Char('s')) || one.endsWith(QLatin1Char('x')) ||
                          one.endsWith(QLatin1String("ch")) || one.endsWith(QLatin1String("sh"));
    return one + (sibilant ? QLatin1String("es") : QLatin1String("s"));
}

void ChangeSummary::added(const Entity& entity) { note(entity, Change::Added); }

void ChangeSummary::changed(const Entity& entity, const Entity* partOf) {
    // The attributes of a block reference made in this run come with it.
    if (partOf)
        if (const Touched* t = find(partOf); t && t->change == Change::Added) return;
    note(entity, Change::Changed);
}

void ChangeSummary::erased(const Entity& entity) { note(entity, Change::Erased); }

std::size_t ChangeSummary::entryOf(const Entity& entity) const {
    // The entity keeps the number of its latest entry; a number from a count since reported is
    // at or below counted_ (or, once the numbers started again, names another entity's entry or
    // lies past the end).
    const std::uint32_t number = EntityUpkeep::summaryEntry(entity);
    if (number <= counted_) return 0;
    const std::size_t place = number - counted_;
    return place <= touched_.size() && touched_[place - 1].entity == &entity ? place : 0;
}

const ChangeSummary::Touched* ChangeSummary::find(const Entity* entity) const {
    const std::size_t place = entryOf(*entity);
    return place > 0 && touched_[place - 1].counted ? &touched_[place - 1] : nullptr;
}

void ChangeSummary::note(const Entity& entity, Change change) {
    if (host_.ownWork > 0) return;
    const std::size_t place = entryOf(entity);
    Touched* t = place > 0 ? &touched_[place - 1] : nullptr;
    if (!t || !t->counted) {
        touched_.push_back({&entity, kindOf(entity), change});
        EntityUpkeep::setSummaryEntry(entity, counted_ + static_cast<std::uint32_t>(touched_.size()));
    } else if (change == Change::Erased) {
        // What a run made and threw away again is nothing the user has to know about.
        if (t->change == Change::Added)
            t->counted = false;
        else
            t->change = Change::Erased;
    }
    // A change of what was added or erased in this run stays an addition or an erasure.
    arm();
}

std::uint32_t ChangeSummary::kindOf(const Entity& entity) {
    // Every class but the generic one has one type: an entity of the class of the one before
    // has its kind without the type asked for.
    const std::type_info& type = typeid(entity);
    if (&type == lastClass_) return lastKind_;
    const QString dxfType = entity.dxfType();
    if (lastKind_ >= kinds_.size() || !sameKind(kinds_[lastKind_], dxfType)) {
        auto found = std::find(kinds_.begin(), kinds_.end(), dxfType);
        if (found == kinds_.end()) found = kinds_.insert(found, dxfType);
        lastKind_ = static_cast<std::uint32_t>(found - kinds_.begin());
    }
    lastClass_ = type == typeid(GenericEntity) ? nullptr : &type;
    return lastKind_;
}

void ChangeSummary::expect() {
    if (host_.ownWork > 0) return;
    arm();
}

void ChangeSummary::arm() {
    // A tool changing many entities finds the line waiting already.
    if (armed_) return;
    // Without an event loop the counts wait for report(); a run waiting for its user is looked
    // at again a little later.
    armed_ = reportAfterRun_.start();
}

void ChangeSummary::settle() {
    if (host_.closed) return;
    if (host_.waiting > 0) {
        reportAfterRun_.start(kWaitingRetryMilliseconds);
        return;
    }
    report();
}

QString ChangeSummary::text() const {
    // One count per change and kind name (both polyline types share theirs), named in the order
    // its kind was first touched. Entities of one kind tend to follow each other, so the kind
    // of the entry before is tried first.
    struct Count {
        Change change;
        QString dxfType;  // of the first touched
        QString name;
        int count = 0;
        std::size_t first = 0;
    };
    std::vector<Count> counts;
    const Touched* previous = nullptr;
    std::size_t previousCount = 0;
    for (std::size_t order = 0; order < touched_.size(); ++order) {
        const Touched& t = touched_[order];
        if (!t.counted) continue;
        std::size_t at = previousCount;
        if (!previous || previous->change != t.change || previous->kind != t.kind) {
            const QString name = kindName(kinds_[t.kind], 1);
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const Count& c) { return c.change == t.change && c.name == name; });
            if (found == counts.end()) {
                counts.push_back({t.change, kinds_[t.kind], name, 0, order});
                found = counts.end() - 1;
            }
            at = static_cast<std::size_t>(found - counts.begin());
        }
        Count& c = counts[at];
        ++c.count;
        if (order < c.first) {
            c.first = order;
            c.dxfType = kinds_[t.kind];
        }
        previous = &t;
        previousCount = at;
    }
    std::sort(counts.begin(), counts.end(), [](const Count& a, const Count& b) { return a.first < b.first; });

    QStringList parts;
    for (const auto& [change, verb] : {std::pair{Change::Changed, "changed"}, std::pair{Change::Added, "added"},
                                       std::pair{Change::Erased, "erased"}}) {
        for (const Count& c : counts)
            if (c.change == change)
                parts << QStringLiteral("%1 %2 %3").arg(c.count).arg(kindName(c.dxfType, c.count), QLatin1String(verb));
    }
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

void ChangeSummary::report() {
    reportAfterRun_.stop();
    armed_ = false;
    const QString line = text();
    // Numbering starts again long before it would run out; an entity's number that happens to
    // match again then is told apart by the entry's entity.
    counted_ = counted_ < UINT32_MAX / 2 ? counted_ + static_cast<std::uint32_t>(touched_.size()) : 0;
    touched_.clear();
    kinds_.clear();
    lastClass_ = nullptr;
    if (!line.isEmpty()) commandLine_.summary(line);
    if (onReport_) onReport_(line);
}

}  // namespace cad::memory
