/*
 * Builds undo records in memory an arena hands out, and ends them again. Each make function places
 * an UndoRecord with placement new. What the record keeps is then put right after it: a copy of
 * the entity's state or an owning change pointer. A Parts record instead grows part by part
 * through addPart. The static_asserts check that these trailing values fit the pointer alignment
 * the arena gives, and that an entity's low three bits are free to hold a part number. UndoStep
 * links its records through next, counts their changes, and runs each record's destructor when it
 * drops it.
 */
#include "platform/cad/memory/UndoRecords.h"

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <variant>

namespace cad::memory {

namespace {
using Kind = UndoRecord::Kind;
using ChangePtr = std::unique_ptr<UndoChange>;
// What is kept after a record starts at a pointer's alignment, as the arena hands it out.
static_assert(sizeof(UndoRecord) % alignof(void*) == 0 && alignof(UndoRecord) <= alignof(void*));
static_assert(sizeof(KeptPart) % alignof(void*) == 0 && alignof(KeptPart) <= alignof(void*));
static_assert(std::is_trivially_destructible_v<double> && std::is_trivially_destructible_v<TextPlacement>,
              "a row of parts without texts ends without a look at each");
static_assert(alignof(ChangePtr) <= alignof(void*));
static_assert(alignof(QString) <= alignof(void*) && alignof(TextPlacement) <= alignof(void*));
// The part goes in the low bits of the entity's address, which its alignment leaves zero.
static_assert(alignof(Entity) >= 8 && static_cast<unsigned>(EntityPart::Placement) < 8);

// Takes a shared owner of the entity through shared_from_this, so Added, Erased and State records
// keep it alive. The const is cast away so that entity() can hand out a non-const Entity&.
EntityPtr held(const Entity& entity) { return std::const_pointer_cast<Entity>(entity.shared_from_this()); }
}  // namespace

// State needs a non-null entity, since its stateSize() is added. Parts gives the bare record; the
// room for its first part comes from partsSize(). Other adds room for the owning pointer.
std::size_t UndoRecord::sizeOf(Kind kind, const Entity* entity) {
    switch (kind) {
    case Kind::State: return sizeof(UndoRecord) + entity->stateSize();
    case Kind::Parts: break;  // partsSize()
    case Kind::Other: return sizeof(UndoRecord) + sizeof(ChangePtr);
    case Kind::Added:
    case Kind::Erased: break;
    }
    return sizeof(UndoRecord);
}

UndoRecord* UndoRecord::makeAdded(void* memory, const Entity& entity) {
    return new (memory) UndoRecord(Kind::Added, held(entity));
}

UndoRecord* UndoRecord::makeErased(void* memory, const Entity& entity) {
    return new (memory) UndoRecord(Kind::Erased, held(entity));
}

UndoRecord* UndoRecord::makeState(void* memory, const Entity& entity) {
    // The record is made first so that kept() points past it. placeState builds the state there,
    // and the Entity* it returns goes into state_, which state() reads and the destructor ends.
    auto* record = new (memory) UndoRecord(Kind::State, held(entity));
    record->state_ = entity.placeState(record->kept());
    return record;
}

UndoRecord* UndoRecord::makeParts(void* memory) { return new (memory) UndoRecord(Kind::Parts, nullptr); }

UndoRecord* UndoRecord::makeOther(void* memory, std::unique_ptr<UndoChange> change) {
    auto* record = new (memory) UndoRecord(Kind::Other, nullptr);
    // The unique_ptr is moved into the room after the record; the destructor ends it with
    // destroy_at, which deletes the UndoChange.
    new (record->kept()) ChangePtr(std::move(change));
    return record;
}

KeptPart::~KeptPart() {
    // Only a text part holds a QString that needs its destructor run; numbers and placements are
    // trivially destructible, as the static_assert above checks.
    if (keepsText(part())) std::destroy_at(reinterpret_cast<QString*>(held()));
}

EntityPartValue KeptPart::value() const {
    switch (formOf(part())) {
    case Form::Text: return *reinterpret_cast<const QString*>(held());
    case Form::Number: return *reinterpret_cast<const double*>(held());
    case Form::Placement: return *reinterpret_cast<const TextPlacement*>(held());
    case Form::None: break;
    }
    // Form::None keeps no value, so a default-constructed EntityPartValue comes back.
    return {};
}

void KeptPart::exchange() {
    // The value goes into a variant and back by moves: a text's letters stay where they are.
    auto through = [this]<class T>(T& kept) {
        EntityPartValue value(std::move(kept));
        // exchangePart swaps the entity's value into the same variant, which must come back
        // holding T, else std::get throws std::bad_variant_access.
        entity().exchangePart(part(), value);
        kept = std::move(std::get<T>(value));
    };
    switch (formOf(part())) {
    case Form::Text: through(*reinterpret_cast<QString*>(held())); break;
    case Form::Number: through(*reinterpret_cast<double*>(held())); break;
    case Form::Placement: through(*reinterpret_cast<TextPlacement*>(held())); break;
    case Form::None: break;
    }
}

UndoRecord::~UndoRecord() {
    switch (kind_) {
    case Kind::State: state().~Entity(); break;
    case Kind::Parts:
        // A row of numbers and placements alone is skipped. Once any text was kept, every part is
        // visited, and each KeptPart destructor checks its own form.
        if (keepsTexts_) forEachPart([](KeptPart& part) { part.~KeptPart(); });
        break;
    case Kind::Other: std::destroy_at(reinterpret_cast<ChangePtr*>(kept())); break;
    case Kind::Added:
    case Kind::Erased: break;
    }
}

Entity& UndoRecord::state() const {
    Q_ASSERT(kind_ == Kind::State);
    return *state_;
}

std::vector<KeptPart*> UndoRecord::parts() const {
    std::vector<KeptPart*> all;
    all.reserve(partCount());
    forEachPart([&](KeptPart& part) { all.push_back(&part); });
    return all;
}

UndoChange& UndoRecord::change() const {
    Q_ASSERT(kind_ == Kind::Other);
    return **reinterpret_cast<ChangePtr*>(kept());
}

UndoStep::~UndoStep() {
    // Dropping every record runs each destructor in link order; the arena memory they lie in is
    // not given back here.
    dropIf([](const UndoRecord&) { return true; });
}

void UndoStep::append(UndoRecord* record) {
    (last ? last->next : first) = record;
    last = record;
    // A Parts record adds its partCount() as it stands at this call, for example 3 for a row of
    // three parts; any other kind adds 1.
    count += record->kind() == UndoRecord::Kind::Parts ? record->partCount() : 1;
}

std::vector<UndoRecord*> UndoStep::records() const {
    std::vector<UndoRecord*> all;
    forEach([&](UndoRecord& record) { all.push_back(&record); });
    return all;
}

}  // namespace cad::memory
