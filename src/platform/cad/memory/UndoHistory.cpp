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
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace cad::memory {

// The memory of the history: the records of one step after the other, in blocks of one huge
// page each. Steps go oldest first (the history's bounds) or newest first (what was taken back,
// when a new run begins), so the memory is taken back at either end, and a freed block is kept
// for the next. A tool run over a hundred thousand texts keeps as many states, made in a
// moment: memory fresh from the system costs far more per small page than the run's own work.
class UndoHistory::Arena {
public:
    // A place in the arena: what was allocated since lies at or after it.
    std::size_t position() const {
        return blocks_.empty() ? first_ * kBlock : (first_ + blocks_.size() - 1) * kBlock + used_;
    }

    void* allocate(std::size_t size) {
        size = (size + kAlign - 1) / kAlign * kAlign;
        if (size > kBlock) throw std::bad_alloc();
        if (blocks_.empty() || used_ + size > kBlock) addBlock();
        void* at = blocks_.back().get() + used_;
        used_ += size;
        return at;
    }

    // Nothing before `position` is needed any more.
    void releaseBefore(std::size_t position) {
        while (!blocks_.empty() && (first_ + 1) * kBlock <= position) {
            keep(std::move(blocks_.front()));
            blocks_.pop_front();
            ++first_;
        }
    }

    // The latest allocation, which ends at `end`, grows by `size` where it stands; false when
    // something came after it or its block has no room left.
    bool extend(const void* end, std::size_t size) {
        size = (size + kAlign - 1) / kAlign * kAlign;
        if (blocks_.empty() || blocks_.back().get() + used_ != end || used_ + size > kBlock) return false;
        used_ += size;
        return true;
    }

    // Nothing from `position` on is needed any more.
    void rewindTo(std::size_t position) {
        const std::size_t block = position / kBlock;
        while (!blocks_.empty() && first_ + blocks_.size() - 1 > block) {
            keep(std::move(blocks_.back()));
            blocks_.pop_back();
        }
        if (!blocks_.empty() && first_ + blocks_.size() - 1 == block) used_ = position % kBlock;
    }

    // Nothing is needed any more: the first block is kept for what comes next.
    void reset() { rewindTo(first_ * kBlock); }

private:
    // Every record and what it keeps: a pointer's alignment is all entity states need (see
    // Entity::placeStateOf), and a tool's run keeps many small records.
    static constexpr std::size_t kAlign = alignof(void*);
    // The size of a huge page: the system can back a block with one, which costs far less to
    // fill than as many small pages.
    static constexpr std::size_t kBlock = std::size_t{2} << 20;

    struct Free {
        void operator()(std::byte* p) const { std::free(p); }
    };
    using Block = std::unique_ptr<std::byte, Free>;

    void addBlock() {
        Block block = std::move(spare_);
        if (!block) {
            block.reset(static_cast<std::byte*>(std::aligned_alloc(kBlock, kBlock)));
            if (!block) throw std::bad_alloc();
#ifdef __linux__
            (void)madvise(block.get(), kBlock, MADV_HUGEPAGE);
#endif
        }
        if (blocks_.empty()) first_ = position() / kBlock;
        blocks_.push_back(std::move(block));
        used_ = 0;
    }

    void keep(Block block) {
        if (!spare_) spare_ = std::move(block);
    }

    std::deque<Block> blocks_;
    std::size_t first_ = 0;  // the number of blocks_.front() since the arena began
    std::size_t used_ = 0;   // in blocks_.back()
    Block spare_;
};

UndoHistory::Record::~Record() {
    switch (kind) {
    case Kind::Changed: state()->~Entity(); break;
    case Kind::Texts: std::destroy_n(texts(), textCount); break;
    case Kind::Other: static_cast<std::shared_ptr<Change>*>(kept)->~shared_ptr(); break;
    case Kind::Added:
    case Kind::Erased: break;
    }
}

UndoHistory::Step::~Step() {
    // The records live in the arena: they are ended here, the history takes their memory back.
    for (Record* record = first; record;) {
        Record* next = record->next;
        record->~Record();
        record = next;
    }
}

template <class Visit>
void UndoHistory::Step::forEach(Visit visit) const {
    for (Record* record = first; record; record = record->next) visit(*record);
}

std::vector<UndoHistory::Record*> UndoHistory::Step::records() const {
    std::vector<Record*> all;
    all.reserve(count);
    forEach([&](Record& record) { all.push_back(&record); });
    return all;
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

UndoHistory::UndoHistory(MemoryDocument& document) : document_(document), arena_(std::make_unique<Arena>()) {}

UndoHistory::~UndoHistory() = default;

bool UndoHistory::recording() const {
    const HostState& host = document_.host();
    return !replaying_ && host.ownWork == 0 && host.settings.undoSteps > 0;
}

UndoHistory::Step& UndoHistory::open() {
    if (!open_) {
        // A new run: what was taken back cannot be made again on top of it.
        dropUndone();
        open_ = std::make_unique<Step>(arena_->position());
        // The step ends where the change summary's line does, also when it counts nothing.
        document_.changeSummary().expect();
    }
    return *open_;
}

std::pair<void*, void*> UndoHistory::room(std::size_t size) {
    open();
    // What the record keeps follows it.
    static_assert(sizeof(Record) % alignof(void*) == 0 && alignof(Record) <= alignof(void*));
    void* memory = arena_->allocate(sizeof(Record) + size);
    return {memory, static_cast<std::byte*>(memory) + sizeof(Record)};
}

void UndoHistory::note(void* memory, Record::Kind kind, const Entity* entity, void* kept) {
    EntityPtr held = entity ? std::const_pointer_cast<Entity>(entity->shared_from_this()) : nullptr;
    auto* record = new (memory) Record(kind, std::move(held), kept);
    Step& step = *open_;
    (step.last ? step.last->next : step.first) = record;
    step.last = record;
    ++step.count;
}

void UndoHistory::noteOther(std::shared_ptr<Change> change) {
    const auto [memory, kept] = room(sizeof(std::shared_ptr<Change>));
    note(memory, Record::Kind::Other, nullptr, new (kept) std::shared_ptr<Change>(std::move(change)));
}

void UndoHistory::keepText(const Entity& entity, const QString& contents) {
    EntityPtr held = std::const_pointer_cast<Entity>(entity.shared_from_this());
    Step& step = open();
    Record* last = step.last;
    static_assert(sizeof(KeptText) % alignof(void*) == 0 && alignof(KeptText) <= alignof(void*));
    if (last && last->kind == Record::Kind::Texts && last->textCount < UINT32_MAX &&
        arena_->extend(last->texts() + last->textCount, sizeof(KeptText))) {
        new (last->texts() + last->textCount) KeptText{std::move(held), contents};
        ++last->textCount;
        ++step.count;
        step.held += static_cast<std::size_t>(contents.size()) * sizeof(QChar);
        return;
    }
    const auto [memory, kept] = room(sizeof(KeptText));
    new (kept) KeptText{std::move(held), contents};
    note(memory, Record::Kind::Texts, nullptr, kept);
    step.held += static_cast<std::size_t>(contents.size()) * sizeof(QChar);
    step.last->textCount = 1;
}

void UndoHistory::added(const Entity& entity) {
    if (!recording()) return;
    note(room(0).first, Record::Kind::Added, &entity);
    entity.undoMark = mark_;
}

void UndoHistory::changing(const Entity& entity, const char* member) {
    if (!recording() || entity.undoMark == mark_) return;
    // A text's contents alone: a tool renumbering a hundred thousand texts keeps a hundred
    // thousand strings, not as many whole texts.
    QString* contents = const_cast<Entity&>(entity).textContents();
    if (contents && member && (member == kSetTextString || std::strcmp(member, kSetTextString) == 0)) {
        if (entity.undoMark == mark_ + 1) return;
        keepText(entity, *contents);
        entity.undoMark = mark_ + 1;
        return;
    }
    // Any other change keeps the whole state (after the text kept before, if any: undo puts
    // back the state, then the text).
    const auto [memory, kept] = room(entity.stateSize());
    Entity* state = entity.placeState(kept);
    note(memory, Record::Kind::Changed, &entity, state);
    open_->held += state->heldBytes();
    entity.undoMark = mark_;
}

void UndoHistory::erased(const Entity& entity) {
    if (!recording()) return;
    note(room(0).first, Record::Kind::Erased, &entity);
    // The history may be what keeps an erased entity.
    open_->held += entity.stateSize() + entity.heldBytes();
}

void UndoHistory::layerAdded(const std::shared_ptr<MemoryLayer>& layer) {
    if (!recording()) return;
    seen_.insert(layer.get());
    noteOther(std::make_shared<LayerAdded>(layer));
}

void UndoHistory::layerChanging(MemoryLayer& layer) {
    if (!recording() || !seen_.insert(&layer)) return;
    noteOther(std::make_shared<LayerChanged>(layer));
}

void UndoHistory::styleAdded(const std::shared_ptr<MemoryTextStyle>& style) {
    if (!recording()) return;
    seen_.insert(style.get());
    noteOther(std::make_shared<StyleAdded>(style));
}

void UndoHistory::styleChanging(MemoryTextStyle& style) {
    if (!recording() || !seen_.insert(&style)) return;
    noteOther(std::make_shared<StyleChanged>(style));
}

void UndoHistory::blockAdded(const std::shared_ptr<EntityContainer>& block) {
    if (!recording()) return;
    seen_.insert(block.get());
    noteOther(std::make_shared<BlockAdded>(block));
}

void UndoHistory::originChanging(EntityContainer& block) {
    if (!recording() || !seen_.insert(&block)) return;
    noteOther(std::make_shared<OriginChanged>(block));
}

void UndoHistory::variableChanging(const QString& name) {
    if (!recording() || !document_.variables().exists(name)) return;
    const QString key = name.toUpper();
    if (std::find(seenVariables_.begin(), seenVariables_.end(), key) != seenVariables_.end()) return;
    seenVariables_.push_back(key);
    noteOther(std::make_shared<VariableChanged>(key, document_.variables().get(key)));
}

void UndoHistory::limitsChanging() {
    if (!recording() || !seen_.insert(&document_)) return;
    noteOther(std::make_shared<LimitsChanged>(document_.limits()));
}

void UndoHistory::endStep(const QString& summaryLine) {
    StepPtr step = std::move(open_);
    nextMark();
    seen_.clear();
    seenVariables_.clear();
    if (!step) return;
    // Values written and written back again (the running snaps a tool suspends while it
    // picks) are no change a user would take back.
    Record* kept = nullptr;
    for (Record* record = step->first; record;) {
        Record* next = record->next;
        if (record->kind == Record::Kind::Other && record->other().unchanged(document_)) {
            (kept ? kept->next : step->first) = next;
            record->~Record();
            --step->count;
        } else {
            kept = record;
        }
        record = next;
    }
    step->last = kept;
    if (kept) kept->next = nullptr;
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
    ++revision_;
    done_.push_back(std::move(step));
    trim();
}

void UndoHistory::dropOldest() {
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
    while (!done_.empty() &&
           (done_.size() > steps ||
            ((records_ > settings.undoRecords || bytes_ > settings.undoBytes) && done_.size() > 1)))
        dropOldest();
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
    step.forEach([&](const Record& record) {
        if (record.kind != Record::Kind::Other) return;
        const Change& change = record.other();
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
    step.forEach([&](const Record& record) {
        blockContent = blockContent || (record.entity && inBlock(*record.entity)) ||
                       std::any_of(record.texts(), record.texts() + record.textCount,
                                   [&](const KeptText& text) { return inBlock(*text.entity); });
    });
    return blockContent ? QStringLiteral("block contents changed") : QStringLiteral("changes");
}

void UndoHistory::swapEntity(Record& record) {
    // The live state goes aside, the kept one into the entity, the one aside into the kept one.
    Entity& entity = *record.entity;
    const std::size_t words = (entity.stateSize() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    if (scratch_.size() < words) scratch_.resize(words);
    Entity* now = entity.placeState(scratch_.data());
    entity.restoreState(*record.state());
    record.state()->restoreState(*now);
    now->~Entity();
    if (EntityContainer* container = containerOf(entity)) container->geometryChanged(entity);
}

void UndoHistory::swapTexts(Record& record, bool back) {
    auto swap = [](KeptText& text) {
        Entity& entity = *text.entity;
        std::swap(*entity.textContents(), text.contents);
        if (EntityContainer* container = containerOf(entity)) container->geometryChanged(entity);
    };
    KeptText* const first = record.texts();
    KeptText* const end = first + record.textCount;
    if (back)
        std::for_each(std::reverse_iterator(end), std::reverse_iterator(first), swap);
    else
        std::for_each(first, end, swap);
}

void UndoHistory::replay(Step& step, bool back) {
    HostState& host = document_.host();
    const OwnWork own(host);
    replaying_ = true;
    auto apply = [&](Record* record) {
        switch (record->kind) {
        case Record::Kind::Added:
            if (EntityContainer* container = containerOf(*record->entity)) container->setErased(*record->entity, back);
            break;
        case Record::Kind::Erased:
            if (EntityContainer* container = containerOf(*record->entity)) container->setErased(*record->entity, !back);
            break;
        case Record::Kind::Changed: swapEntity(*record); break;
        case Record::Kind::Texts: swapTexts(*record, back); break;
        case Record::Kind::Other: record->other().apply(document_, back); break;
        }
    };
    try {
        const std::vector<Record*> records = step.records();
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
    nextMark();
    seen_.clear();
    seenVariables_.clear();
    done_.clear();
    undone_.clear();
    records_ = 0;
    bytes_ = 0;
    arena_->reset();
}

}  // namespace cad::memory
