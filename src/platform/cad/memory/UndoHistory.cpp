#include "platform/cad/memory/UndoHistory.h"

#include "platform/cad/memory/ChangeSummary.h"
#include "platform/cad/memory/EntityContainer.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryBlocks.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryLayers.h"
#include "platform/cad/memory/MemoryTextStyles.h"
#include "platform/cad/memory/SystemVariables.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace cad::memory {

// Where a step keeps the states of the entities it changed: blocks filled one after the other,
// growing to large blocks for a run that changes many. A tool run over a hundred thousand texts
// keeps as many states, made in a moment: one allocation each, in memory fresh from the
// system, would cost the run more than its own work.
class StateArena {
public:
    StateArena() = default;
    StateArena(const StateArena&) = delete;
    StateArena& operator=(const StateArena&) = delete;

    void* allocate(std::size_t size) {
        size = (size + kAlign - 1) / kAlign * kAlign;
        if (blocks_.empty() || used_ + size > blockSize_) addBlock(size);
        void* at = blocks_.back().get() + used_;
        used_ += size;
        return at;
    }

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kFirst = std::size_t{16} << 10;
    // The size of a huge page: the system can back a block with one, which costs far less to
    // fill than as many small pages.
    static constexpr std::size_t kLarge = std::size_t{2} << 20;

    struct Free {
        void operator()(std::byte* p) const { std::free(p); }
    };

    void addBlock(std::size_t atLeast) {
        blockSize_ = std::max(next_, (atLeast + kAlign - 1) / kAlign * kAlign);
        next_ = std::min(next_ * 2, kLarge);
        const bool large = blockSize_ >= kLarge;
        if (large) blockSize_ = (blockSize_ + kLarge - 1) / kLarge * kLarge;
        auto* block = static_cast<std::byte*>(std::aligned_alloc(large ? kLarge : kAlign, blockSize_));
        if (!block) throw std::bad_alloc();
#ifdef __linux__
        if (large) (void)madvise(block, blockSize_, MADV_HUGEPAGE);
#endif
        blocks_.emplace_back(block);
        used_ = 0;
    }

    std::vector<std::unique_ptr<std::byte, Free>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t used_ = 0;
    std::size_t next_ = kFirst;
};

UndoHistory::Step::Step() : states(std::make_unique<StateArena>()) {}

UndoHistory::Step::~Step() {
    // The states live in the arena: they are ended here, their memory goes with it.
    for (const Item& item : items)
        if (item.state) item.state->~Entity();
}

// A change of something other than an entity. Undo and redo both exchange what the drawing
// holds now with what the change holds, so one call serves both ways.
class UndoHistory::Change {
public:
    virtual ~Change() = default;
    // `back`: undo (else redo).
    virtual void apply(MemoryDocument& document, bool back) = 0;
    // Nothing differs from the state recorded (a value written and written back).
    virtual bool unchanged(const MemoryDocument& document) const = 0;
    // What changed, for the step's description: singular and plural noun, verb.
    virtual const char* one() const = 0;
    virtual const char* many() const = 0;
    virtual const char* verb() const { return "changed"; }
};

namespace {

using Change = UndoHistory::Change;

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

}  // namespace

UndoHistory::UndoHistory(MemoryDocument& document) : document_(document) {}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::recording() const {
    const HostState& host = document_.host();
    return !replaying_ && host.ownWork == 0 && host.settings.undoSteps > 0;
}

UndoHistory::Step& UndoHistory::open() {
    if (!open_) {
        open_ = std::make_unique<Step>();
        // A new run: what was taken back cannot be made again on top of it.
        for (const StepPtr& step : undone_) records_ -= step->items.size();
        undone_.clear();
        // The step ends where the change summary's line does, also when it counts nothing.
        document_.changeSummary().expect();
    }
    return *open_;
}

void UndoHistory::note(Item item) { open().items.push_back(std::move(item)); }

void UndoHistory::added(const Entity& entity) {
    if (!recording()) return;
    seen_.insert(&entity);
    note({Item::Kind::Added, std::const_pointer_cast<Entity>(entity.shared_from_this()), nullptr, nullptr});
}

void UndoHistory::changing(const Entity& entity) {
    if (!recording() || !seen_.insert(&entity)) return;
    Step& step = open();
    Entity* state = entity.placeState(step.states->allocate(entity.stateSize()));
    step.items.push_back({Item::Kind::Changed, std::const_pointer_cast<Entity>(entity.shared_from_this()), state, nullptr});
}

void UndoHistory::erased(const Entity& entity) {
    if (!recording()) return;
    note({Item::Kind::Erased, std::const_pointer_cast<Entity>(entity.shared_from_this()), nullptr, nullptr});
}

void UndoHistory::layerAdded(const std::shared_ptr<MemoryLayer>& layer) {
    if (!recording()) return;
    seen_.insert(layer.get());
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<LayerAdded>(layer)});
}

void UndoHistory::layerChanging(MemoryLayer& layer) {
    if (!recording() || !seen_.insert(&layer)) return;
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<LayerChanged>(layer)});
}

void UndoHistory::styleAdded(const std::shared_ptr<MemoryTextStyle>& style) {
    if (!recording()) return;
    seen_.insert(style.get());
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<StyleAdded>(style)});
}

void UndoHistory::styleChanging(MemoryTextStyle& style) {
    if (!recording() || !seen_.insert(&style)) return;
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<StyleChanged>(style)});
}

void UndoHistory::blockAdded(const std::shared_ptr<EntityContainer>& block) {
    if (!recording()) return;
    seen_.insert(block.get());
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<BlockAdded>(block)});
}

void UndoHistory::originChanging(EntityContainer& block) {
    if (!recording() || !seen_.insert(&block)) return;
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<OriginChanged>(block)});
}

void UndoHistory::variableChanging(const QString& name) {
    if (!recording() || !document_.variables().exists(name)) return;
    const QString key = name.toUpper();
    if (std::find(seenVariables_.begin(), seenVariables_.end(), key) != seenVariables_.end()) return;
    seenVariables_.push_back(key);
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<VariableChanged>(key, document_.variables().get(key))});
}

void UndoHistory::limitsChanging() {
    if (!recording() || !seen_.insert(&document_)) return;
    note({Item::Kind::Other, nullptr, nullptr, std::make_shared<LimitsChanged>(document_.limits())});
}

void UndoHistory::endStep(const QString& summaryLine) {
    StepPtr step = std::move(open_);
    seen_.clear();
    seenVariables_.clear();
    if (!step) return;
    // Values written and written back again (the running snaps a tool suspends while it
    // picks) are no change a user would take back.
    std::erase_if(step->items, [this](const Item& item) {
        return item.kind == Item::Kind::Other && item.other->unchanged(document_);
    });
    if (step->items.empty()) return;
    step->description = describe(*step, summaryLine);
    records_ += step->items.size();
    done_.push_back(std::move(step));
    trim();
}

void UndoHistory::trim() {
    const HostSettings& settings = document_.host().settings;
    const auto steps = static_cast<std::size_t>(std::max(settings.undoSteps, 0));
    while (!done_.empty() && (done_.size() > steps || (records_ > settings.undoRecords && done_.size() > 1))) {
        records_ -= done_.front()->items.size();
        done_.pop_front();
    }
}

QString UndoHistory::describe(const Step& step, const QString& summaryLine) const {
    QStringList parts;
    QString line = summaryLine;
    if (line.endsWith(QLatin1Char('.'))) line.chop(1);
    if (!line.isEmpty()) parts << line;
    // The summary counts the entities of the layouts; the rest is counted here.
    struct Count {
        const Change* first;
        int count;
    };
    std::vector<Count> counts;
    for (const Item& item : step.items) {
        if (item.kind != Item::Kind::Other) continue;
        const Change& change = *item.other;
        auto same = std::find_if(counts.begin(), counts.end(), [&](const Count& c) {
            return QLatin1String(c.first->one()) == QLatin1String(change.one()) &&
                   QLatin1String(c.first->verb()) == QLatin1String(change.verb());
        });
        if (same == counts.end())
            counts.push_back({&change, 1});
        else
            ++same->count;
    }
    for (const Count& c : counts)
        parts << QStringLiteral("%1 %2 %3")
                     .arg(c.count)
                     .arg(QLatin1String(c.count == 1 ? c.first->one() : c.first->many()), QLatin1String(c.first->verb()));
    if (!parts.isEmpty()) return parts.join(QStringLiteral(", "));
    // The summary counts the layouts alone: what else changed is what block definitions hold.
    const bool blockContent = std::any_of(step.items.begin(), step.items.end(), [](const Item& item) {
        const EntityContainer* container = item.entity ? containerOf(*item.entity) : nullptr;
        return container && !container->layout();
    });
    return blockContent ? QStringLiteral("block contents changed") : QStringLiteral("changes");
}

void UndoHistory::swapEntity(Item& item) {
    // The live state goes aside, the kept one into the entity, the one aside into the kept one.
    const std::size_t words = (item.entity->stateSize() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    if (scratch_.size() < words) scratch_.resize(words);
    Entity* now = item.entity->placeState(scratch_.data());
    item.entity->restoreState(*item.state);
    item.state->restoreState(*now);
    now->~Entity();
    if (EntityContainer* container = containerOf(*item.entity)) container->geometryChanged(*item.entity);
}

void UndoHistory::replay(Step& step, bool back) {
    HostState& host = document_.host();
    const OwnWork own(host);
    replaying_ = true;
    auto apply = [&](Item& item) {
        switch (item.kind) {
        case Item::Kind::Added:
            if (EntityContainer* container = containerOf(*item.entity)) container->setErased(*item.entity, back);
            break;
        case Item::Kind::Erased:
            if (EntityContainer* container = containerOf(*item.entity)) container->setErased(*item.entity, !back);
            break;
        case Item::Kind::Changed: swapEntity(item); break;
        case Item::Kind::Other: item.other->apply(document_, back); break;
        }
    };
    try {
        if (back)
            std::for_each(step.items.rbegin(), step.items.rend(), apply);
        else
            std::for_each(step.items.begin(), step.items.end(), apply);
    } catch (...) {
        replaying_ = false;
        throw;
    }
    replaying_ = false;
    // The window draws the drawing again.
    ++host.revision;
}

QString UndoHistory::undo() {
    // A run still counting ends here: it is the step taken back.
    document_.changeSummary().report();
    if (done_.empty()) return QStringLiteral("Nothing to undo.");
    StepPtr step = std::move(done_.back());
    done_.pop_back();
    replay(*step, true);
    const QString line = QStringLiteral("Undo: ") + step->description;
    undone_.push_back(std::move(step));
    return line;
}

QString UndoHistory::redo() {
    document_.changeSummary().report();
    if (undone_.empty()) return QStringLiteral("Nothing to redo.");
    StepPtr step = std::move(undone_.back());
    undone_.pop_back();
    replay(*step, false);
    const QString line = QStringLiteral("Redo: ") + step->description;
    done_.push_back(std::move(step));
    return line;
}

void UndoHistory::clear() {
    open_.reset();
    seen_.clear();
    seenVariables_.clear();
    done_.clear();
    undone_.clear();
    records_ = 0;
}

}  // namespace cad::memory
