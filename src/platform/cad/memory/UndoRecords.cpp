#include "platform/cad/memory/UndoRecords.h"

#include <memory>
#include <new>
#include <utility>

namespace cad::memory {

namespace {
using Kind = UndoRecord::Kind;
using ChangePtr = std::unique_ptr<UndoChange>;
// What is kept after a record starts at a pointer's alignment, as the arena hands it out.
static_assert(sizeof(UndoRecord) % alignof(void*) == 0 && alignof(UndoRecord) <= alignof(void*));
static_assert(sizeof(KeptPart) % alignof(void*) == 0 && alignof(KeptPart) <= alignof(void*));
static_assert(alignof(ChangePtr) <= alignof(void*));

EntityPtr held(const Entity& entity) { return std::const_pointer_cast<Entity>(entity.shared_from_this()); }
}  // namespace

std::size_t UndoRecord::sizeOf(Kind kind, const Entity* entity) {
    switch (kind) {
    case Kind::State: return sizeof(UndoRecord) + entity->stateSize();
    case Kind::Parts: return sizeof(UndoRecord) + sizeof(KeptPart);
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
    auto* record = new (memory) UndoRecord(Kind::State, held(entity));
    record->state_ = entity.placeState(record->kept());
    return record;
}

UndoRecord* UndoRecord::makeParts(void* memory, Entity& entity, EntityPart part, EntityPartValue&& value) {
    auto* record = new (memory) UndoRecord(Kind::Parts, nullptr);
    record->appendPart(entity, part, std::move(value));
    return record;
}

UndoRecord* UndoRecord::makeOther(void* memory, std::unique_ptr<UndoChange> change) {
    auto* record = new (memory) UndoRecord(Kind::Other, nullptr);
    new (record->kept()) ChangePtr(std::move(change));
    return record;
}

UndoRecord::~UndoRecord() {
    switch (kind_) {
    case Kind::State: state().~Entity(); break;
    case Kind::Parts: std::destroy_n(firstPart(), partCount_); break;
    case Kind::Other: std::destroy_at(reinterpret_cast<ChangePtr*>(kept())); break;
    case Kind::Added:
    case Kind::Erased: break;
    }
}

Entity& UndoRecord::state() const {
    Q_ASSERT(kind_ == Kind::State);
    return *state_;
}

std::span<KeptPart> UndoRecord::parts() const {
    if (kind_ != Kind::Parts) return {};
    return {firstPart(), partCount_};
}

UndoChange& UndoRecord::change() const {
    Q_ASSERT(kind_ == Kind::Other);
    return **reinterpret_cast<ChangePtr*>(kept());
}

const void* UndoRecord::end() const {
    Q_ASSERT(kind_ == Kind::Parts);
    return firstPart() + partCount_;
}

void UndoRecord::appendPart(Entity& entity, EntityPart part, EntityPartValue&& value) {
    Q_ASSERT(kind_ == Kind::Parts);
    new (firstPart() + partCount_) KeptPart{&entity, std::move(value), part};
    ++partCount_;
}

UndoStep::~UndoStep() {
    dropIf([](const UndoRecord&) { return true; });
}

void UndoStep::append(UndoRecord* record) {
    (last ? last->next : first) = record;
    last = record;
    count += record->kind() == UndoRecord::Kind::Parts ? record->parts().size() : 1;
}

std::vector<UndoRecord*> UndoStep::records() const {
    std::vector<UndoRecord*> all;
    forEach([&](UndoRecord& record) { all.push_back(&record); });
    return all;
}

}  // namespace cad::memory
