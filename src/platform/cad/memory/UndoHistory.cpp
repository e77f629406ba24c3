#include "platform/cad/memory/UndoHistory.h"

#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/EntityUpkeep.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/UndoArena.h"
#include "platform/cad/memory/UndoRecords.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <variant>

namespace cad::memory {

namespace {

using Change = UndoChange;

class LayerAdded : public Change {
public:
    explicit LayerAdded(std::shared_ptr<MemoryLayer> layer) : layer_(std::move(layer)) {}
    void apply(MemoryDocument& document, bool back) override {
        if (back)
            document.layerTable().takeOut(layer_);
        else
            document.layerTable().putBack(layer_);
    }
    bool unchanged(const MemoryDocument&) const override { return false; }
    const char* one() const override { return "layer"; }
    const char* many() const override { return "layers"; }
    const char* verb() const override { return "added"; }

private:
    std::shared_ptr<MemoryLayer> layer_;
};

class LayerChanged : public Change {
public:
    explicit LayerChanged(MemoryLayer& layer) : layer_(layer.shared()), state_(layer.state()) {}
    void apply(MemoryDocument&, bool) override {
        const MemoryLayer::State now = layer_->state();
        layer_->setState(state_);
        state_ = now;
    }
    bool unchanged(const MemoryDocument&) const override { return layer_->state() == state_; }
    const char* one() const override { return "layer"; }
    const char* many() const override { return "layers"; }

private:
    std::shared_ptr<MemoryLayer> layer_;
    MemoryLayer::State state_;
};

class StyleAdded : public Change {
public:
    explicit StyleAdded(std::shared_ptr<MemoryTextStyle> style) : style_(std::move(style)) {}
    void apply(MemoryDocument& document, bool back) override {
        if (back)
            document.styleTable().takeOut(style_);
        else
            document.styleTable().putBack(style_);
    }
    bool unchanged(const MemoryDocument&) const override { return false; }
    const char* one() const override { return "text style"; }
    const char* many() const override { return "text styles"; }
    const char* verb() const override { return "added"; }

private:
    std::shared_ptr<MemoryTextStyle> style_;
};

class StyleChanged : public Change {
public:
    explicit StyleChanged(MemoryTextStyle& style) : style_(style.shared()), state_(style.state()) {}
    void apply(MemoryDocument&, bool) override {
        const MemoryTextStyle::State now = style_->state();
        style_->setState(state_);
        state_ = now;
    }
    bool unchanged(const MemoryDocument&) const override { return style_->state() == state_; }
    const char* one() const override { return "text style"; }
    const char* many() const override { return "text styles"; }

private:
    std::shared_ptr<MemoryTextStyle> style_;
    MemoryTextStyle::State state_;
};

class BlockAdded : public Change {
public:
    explicit BlockAdded(std::shared_ptr<EntityContainer> block) : block_(std::move(block)) {}
    void apply(MemoryDocument& document, bool back) override {
        if (back)
            document.blockTable().takeOut(block_);
        else
            document.blockTable().putBack(block_);
    }
    bool unchanged(const MemoryDocument&) const override { return false; }
    const char* one() const override { return "block"; }
    const char* many() const override { return "blocks"; }
    const char* verb() const override { return "added"; }

private:
    std::shared_ptr<EntityContainer> block_;
};

class OriginChanged : public Change {
public:
    explicit OriginChanged(EntityContainer& block)
        : block_(std::static_pointer_cast<EntityContainer>(block.shared())), origin_(block.origin()) {}
    void apply(MemoryDocument&, bool) override {
        const Point3 now = block_->origin();
        block_->putOrigin(origin_);
        origin_ = now;
    }
    bool unchanged(const MemoryDocument&) const override { return block_->origin() == origin_; }
    const char* one() const override { return "block"; }
    const char* many() const override { return "blocks"; }

private:
    std::shared_ptr<EntityContainer> block_;
    Point3 origin_;
};

class VariableChanged : public Change {
public:
    VariableChanged(QString name, Variant value) : name_(std::move(name)), value_(std::move(value)) {}
    void apply(MemoryDocument& document, bool) override {
        const Variant now = document.variables().get(name_);
        document.variables().store(name_, value_);
        value_ = now;
    }
    bool unchanged(const MemoryDocument& document) const override {
        return document.variables().get(name_) == value_;
    }
    const char* one() const override { return "system variable"; }
    const char* many() const override { return "system variables"; }

private:
    QString name_;
    Variant value_;
};

class LimitsChanged : public Change {
public:
    explicit LimitsChanged(std::vector<double> limits) : limits_(std::move(limits)) {}
    void apply(MemoryDocument& document, bool) override {
        std::vector<double> now = document.limits();
        document.putLimits(limits_);
        limits_ = std::move(now);
    }
    bool unchanged(const MemoryDocument& document) const override { return document.limits() == limits_; }
    const char* one() const override { return "drawing limits"; }
    const char* many() const override { return "drawing limits"; }

private:
    std::vector<double> limits_;
};

EntityContainer* containerOf(const Entity& entity) { return dynamic_cast<EntityContainer*>(entity.owner()); }

using Kind = UndoRecord::Kind;

}  // namespace

UndoHistory::UndoHistory(MemoryDocument& document)
    : document_(document), host_(document.host()), arena_(std::make_unique<UndoArena>()), prepareAfterRun_([this] {
          try {
              arena_->prepare(std::max(blocksWanted_, arena_->blocksFor(bytesWanted_)));
              arena_->warm(bytesWanted_);
          } catch (const std::bad_alloc&) {
              // Nothing is lost: the next step takes its memory as it goes.
          }
      }) {}

UndoHistory::~UndoHistory() {
    // The steps end their records before the arena goes.
    open_.reset();
    done_.clear();
    undone_.clear();
}

bool UndoHistory::recording() const {
    return !replaying_ && host_.ownWork == 0 && host_.settings.undoSteps > 0;
}

UndoStep& UndoHistory::open() {
    if (!open_) {
        // A new run: what was taken back cannot be made again on top of it.
        dropUndone();
        open_ = std::make_unique<UndoStep>(arena_->position());
        // The step ends where the change summary's line does, also when it counts nothing.
        document_.changeSummary().expect();
    }
    return *open_;
}

void* UndoHistory::room(std::size_t size) {
    open();
    closeRow();
    return arena_->allocate(size);
}

void* UndoHistory::keepPart(const Entity& entity, EntityPart part) {
    const std::size_t size = KeptPart::sizeFor(part);
    // Parts changed one after the other go in a row after one record: a tool's loop adds one
    // to the row for each text, where the row ends, in room the row holds already.
    if (!row_ || static_cast<std::size_t>(rowLimit_ - row_->end()) < size) startRow(part);
    void* value = row_->addPart(const_cast<Entity&>(entity), part);
    ++open_->count;
    countHeldText();
    if (KeptPart::keepsText(part)) heldText_ = value;
    return value;
}

void UndoHistory::startRow(EntityPart part) {
    UndoStep& step = open();
    closeRow();
    UndoRecord* row = UndoRecord::makeParts(arena_->allocate(UndoRecord::partsSize(part)));
    step.append(row);
    // The row holds the rest of its block until it ends: its first part has room already.
    const std::size_t rest = arena_->roomLeft();
    arena_->grow(rest);
    row_ = row;
    rowLimit_ = row->end() + KeptPart::sizeFor(part) + rest;
}

void UndoHistory::countHeldText() {
    // The setter made the text after the part was kept: its letters count once it is there.
    if (!heldText_) return;
    open_->held += static_cast<std::size_t>(static_cast<const QString*>(heldText_)->size()) * sizeof(QChar);
    heldText_ = nullptr;
}

void UndoHistory::closeRow() {
    if (!row_) return;
    countHeldText();
    // The room the row held and did not take goes back.
    arena_->giveBack(static_cast<std::size_t>(rowLimit_ - row_->end()));
    row_ = nullptr;
    rowLimit_ = nullptr;
}

void UndoHistory::keepChange(std::unique_ptr<UndoChange> change) {
    void* memory = room(UndoRecord::sizeOf(Kind::Other));
    open_->append(UndoRecord::makeOther(memory, std::move(change)));
}

void UndoHistory::added(const Entity& entity) {
    if (!recording()) return;
    void* memory = room(UndoRecord::sizeOf(Kind::Added));
    open_->append(UndoRecord::makeAdded(memory, entity));
    // Undo erases it again: nothing it changes in this step needs keeping.
    EntityUpkeep::setUndoMark(entity, mark_ | kWhole);
}

void* UndoHistory::changing(const Entity& entity, EntityPart part) {
    if (!recording()) return nullptr;
    const std::uint32_t mark = EntityUpkeep::undoMark(entity);
    // What the open step holds of the entity already.
    const std::uint32_t held = (mark & ~kWhole) == mark_ ? mark & kWhole : 0;
    if (held == kWhole) return nullptr;
    // One part alone: a tool renumbering a hundred thousand texts keeps a hundred thousand
    // strings, one changing their height as many numbers, not as many whole texts.
    if (keptAsPart(part)) {
        static_assert(static_cast<unsigned>(EntityPart::Placement) <= 7);
        const std::uint32_t bit = std::uint32_t{1} << (static_cast<unsigned>(part) - 1);
        if (held & bit) return nullptr;
        void* value = keepPart(entity, part);
        EntityUpkeep::setUndoMark(entity, mark_ | held | bit);
        return value;
    }
    // Any other change keeps the whole state (after the parts kept before, if any: undo puts
    // back the state, then the parts).
    void* memory = room(UndoRecord::sizeOf(Kind::State, &entity));
    open_->append(UndoRecord::makeState(memory, entity));
    open_->held += entity.heldBytes();
    EntityUpkeep::setUndoMark(entity, mark_ | kWhole);
    return nullptr;
}

void UndoHistory::erased(const Entity& entity) {
    if (!recording()) return;
    void* memory = room(UndoRecord::sizeOf(Kind::Erased));
    open_->append(UndoRecord::makeErased(memory, entity));
    // The history may be what keeps an erased entity.
    open_->held += entity.stateSize() + entity.heldBytes();
}

void UndoHistory::layerAdded(const std::shared_ptr<MemoryLayer>& layer) {
    if (!recording()) return;
    seen_.insert(layer.get());
    keepChange(std::make_unique<LayerAdded>(layer));
}

void UndoHistory::layerChanging(MemoryLayer& layer) {
    if (!recording() || !seen_.insert(&layer)) return;
    keepChange(std::make_unique<LayerChanged>(layer));
}

void UndoHistory::styleAdded(const std::shared_ptr<MemoryTextStyle>& style) {
    if (!recording()) return;
    seen_.insert(style.get());
    keepChange(std::make_unique<StyleAdded>(style));
}

void UndoHistory::styleChanging(MemoryTextStyle& style) {
    if (!recording() || !seen_.insert(&style)) return;
    keepChange(std::make_unique<StyleChanged>(style));
}

void UndoHistory::blockAdded(const std::shared_ptr<EntityContainer>& block) {
    if (!recording()) return;
    seen_.insert(block.get());
    keepChange(std::make_unique<BlockAdded>(block));
}

void UndoHistory::originChanging(EntityContainer& block) {
    if (!recording() || !seen_.insert(&block)) return;
    keepChange(std::make_unique<OriginChanged>(block));
}

void UndoHistory::variableChanging(const QString& name) {
    if (!recording() || !document_.variables().exists(name)) return;
    const QString key = name.toUpper();
    if (std::find(seenVariables_.begin(), seenVariables_.end(), key) != seenVariables_.end()) return;
    seenVariables_.push_back(key);
    keepChange(std::make_unique<VariableChanged>(key, document_.variables().get(key)));
}

void UndoHistory::limitsChanging() {
    if (!recording() || !seen_.insert(&document_)) return;
    keepChange(std::make_unique<LimitsChanged>(document_.limits()));
}

void UndoHistory::endStep(const QString& summaryLine) {
    closeRow();
    StepPtr step = std::move(open_);
    nextMark();
    seen_.clear();
    seenVariables_.clear();
    if (!step) return;
    // Values written and written back again (the running snaps a tool suspends while it
    // picks) are no change a user would take back.
    step->dropIf([&](const UndoRecord& record) {
        return record.kind() == Kind::Other && record.change().unchanged(document_);
    });
    if (step->count == 0) {
        const std::size_t start = step->start;
        step.reset();
        arena_->rewindTo(start);
        return;
    }
    step->description = describe(*step, summaryLine);
    records_ += step->count;
    step->bytes = arena_->position() - step->start + step->held;
    bytes_ += step->bytes;
    step->id = ++lastStepId_;
    ++revision_;
    const std::size_t blocks = arena_->blocksFrom(step->start);
    const std::size_t taken = arena_->position() - step->start;
    done_.push_back(std::move(step));
    trim();
    prepareForNextStep(blocks, taken);
}

std::size_t UndoHistory::blocksHeld() const { return arena_->blocks(); }

void UndoHistory::prepareForNextStep(std::size_t blocks, std::size_t bytes) {
    // Without an event loop nothing is made ready.
    blocksWanted_ = blocks;
    bytesWanted_ = bytes;
    prepareAfterRun_.start();
}

std::uint64_t UndoHistory::state() const { return done_.empty() ? baseState_ : done_.back()->id; }

void UndoHistory::dropOldest() {
    // Undo can no longer go back to the state before this step.
    baseState_ = done_.front()->id;
    records_ -= done_.front()->count;
    bytes_ -= done_.front()->bytes;
    done_.pop_front();
    // What the steps left hold begins with the oldest of them.
    if (!done_.empty())
        arena_->releaseBefore(done_.front()->start);
    else if (!undone_.empty())
        arena_->releaseBefore(undone_.back()->start);
    else if (open_)
        arena_->releaseBefore(open_->start);
    else
        arena_->reset();
}

void UndoHistory::dropUndone() {
    if (undone_.empty()) return;
    // The steps taken back are the newest in the arena, the last one taken back the oldest.
    const std::size_t start = undone_.back()->start;
    for (const StepPtr& step : undone_) {
        records_ -= step->count;
        bytes_ -= step->bytes;
    }
    undone_.clear();
    arena_->rewindTo(start);
}

void UndoHistory::trim() {
    const HostSettings& settings = document_.host().settings;
    const auto steps = static_cast<std::size_t>(std::max(settings.undoSteps, 0));
    bool dropped = false;
    while (!done_.empty() &&
           (done_.size() > steps ||
            ((records_ > settings.undoRecords || bytes_ > settings.undoBytes) && done_.size() > 1))) {
        dropOldest();
        dropped = true;
    }
    // A user counting on undo learns where it stops before meeting "Nothing to undo."; once is
    // enough, as every later step lets go of the oldest alike.
    if (dropped && !toldOfDrops_ && settings.undoSteps > 0) {
        toldOfDrops_ = true;
        const std::size_t kept = done_.size();
        document_.showPrompt(
            QStringLiteral("Undo limit reached: the oldest steps were let go; %1 can be undone.")
                .arg(kept == 1 ? QStringLiteral("the last step") : QStringLiteral("the last %1 steps").arg(kept)));
    }
}

QString UndoHistory::describe(const UndoStep& step, const QString& summaryLine) const {
    QStringList parts;
    QString line = summaryLine;
    if (line.endsWith(QLatin1Char('.'))) line.chop(1);
    if (!line.isEmpty()) parts << line;
    // The summary counts the entities of the layouts; the rest is counted here.
    struct Count {
        const UndoChange* first;
        int count;
    };
    std::vector<Count> counts;
    step.forEach([&](const UndoRecord& record) {
        if (record.kind() != Kind::Other) return;
        const UndoChange& change = record.change();
        auto same = std::find_if(counts.begin(), counts.end(), [&](const Count& c) {
            return QLatin1String(c.first->one()) == QLatin1String(change.one()) &&
                   QLatin1String(c.first->verb()) == QLatin1String(change.verb());
        });
        if (same == counts.end())
            counts.push_back({&change, 1});
        else
            ++same->count;
    });
    for (const Count& c : counts)
        parts << QStringLiteral("%1 %2 %3")
                     .arg(c.count)
                     .arg(QLatin1String(c.count == 1 ? c.first->one() : c.first->many()), QLatin1String(c.first->verb()));
    if (!parts.isEmpty()) return parts.join(QStringLiteral(", "));
    // The summary counts the layouts alone: what else changed is what block definitions hold.
    bool blockContent = false;
    auto inBlock = [](const Entity& entity) {
        const EntityContainer* container = containerOf(entity);
        return container && !container->layout();
    };
    step.forEach([&](const UndoRecord& record) {
        switch (record.kind()) {
        case Kind::Added:
        case Kind::Erased:
        case Kind::State: blockContent = blockContent || inBlock(record.entity()); break;
        case Kind::Parts:
            record.forEachPart([&](const KeptPart& kept) { blockContent = blockContent || inBlock(kept.entity()); });
            break;
        case Kind::Other: break;
        }
    });
    return blockContent ? QStringLiteral("block contents changed") : QStringLiteral("changes");
}

void UndoHistory::swapState(UndoRecord& record) {
    // The live state goes aside, the kept one into the entity, the one aside into the kept one.
    Entity& entity = record.entity();
    const std::size_t words = (entity.stateSize() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    if (scratch_.size() < words) scratch_.resize(words);
    Entity* now = entity.placeState(scratch_.data());
    entity.restoreState(record.state());
    record.state().restoreState(*now);
    now->~Entity();
    if (EntityContainer* container = containerOf(entity)) container->geometryChanged(entity);
}

void UndoHistory::swapParts(UndoRecord& record, bool back) {
    auto swap = [](KeptPart& kept) {
        kept.exchange();
        if (EntityContainer* container = containerOf(kept.entity())) container->geometryChanged(kept.entity());
    };
    if (back) {
        // The parts lie one after the other, each as long as its value: found forward, taken
        // back backward.
        const std::vector<KeptPart*> parts = record.parts();
        std::for_each(parts.rbegin(), parts.rend(), [&](KeptPart* kept) { swap(*kept); });
    } else {
        record.forEachPart(swap);
    }
}

void UndoHistory::replay(UndoStep& step, bool back) {
    HostState& host = document_.host();
    const OwnWork own(host);
    replaying_ = true;
    auto apply = [&](UndoRecord* record) {
        switch (record->kind()) {
        case Kind::Added:
            if (EntityContainer* container = containerOf(record->entity()))
                container->setErased(record->entity(), back);
            break;
        case Kind::Erased:
            if (EntityContainer* container = containerOf(record->entity()))
                container->setErased(record->entity(), !back);
            break;
        case Kind::State: swapState(*record); break;
        case Kind::Parts: swapParts(*record, back); break;
        case Kind::Other: record->change().apply(document_, back); break;
        }
    };
    try {
        const std::vector<UndoRecord*> records = step.records();
        if (back)
            std::for_each(records.rbegin(), records.rend(), apply);
        else
            std::for_each(records.begin(), records.end(), apply);
    } catch (...) {
        replaying_ = false;
        throw;
    }
    replaying_ = false;
    // The window draws the drawing again.
    ++host.revision;
}

QString UndoHistory::undo() {
    // A text still lifted by its flash drops back first: the step meets the drawing as the
    // run left it.
    document_.endPassingShows();
    // A run still counting ends here: it is the step taken back.
    document_.changeSummary().report();
    if (done_.empty()) return QStringLiteral("Nothing to undo.");
    StepPtr step = std::move(done_.back());
    done_.pop_back();
    replay(*step, true);
    ++revision_;
    const QString line = QStringLiteral("Undo: ") + step->description;
    undone_.push_back(std::move(step));
    return line;
}

QString UndoHistory::redo() {
    document_.endPassingShows();
    document_.changeSummary().report();
    if (undone_.empty()) return QStringLiteral("Nothing to redo.");
    StepPtr step = std::move(undone_.back());
    undone_.pop_back();
    replay(*step, false);
    ++revision_;
    const QString line = QStringLiteral("Redo: ") + step->description;
    done_.push_back(std::move(step));
    return line;
}

void UndoHistory::clear() {
    open_.reset();
    row_ = nullptr;
    rowLimit_ = nullptr;
    heldText_ = nullptr;
    nextMark();
    seen_.clear();
    seenVariables_.clear();
    done_.clear();
    undone_.clear();
    records_ = 0;
    bytes_ = 0;
    baseState_ = ++lastStepId_;
    toldOfDrops_ = false;
    arena_->reset();
}

}  // namespace cad::memory
