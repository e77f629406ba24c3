#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/EntityPart.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace cad::memory {

class MemoryDocument;

// A recorded change of something other than an entity: a table entry, a system variable, the
// limits. Undo and redo both exchange what the drawing holds now with what the change holds, so
// one call serves both ways.
class UndoChange {
public:
    virtual ~UndoChange() = default;
    // `back`: undo (else redo).
    virtual void apply(MemoryDocument& document, bool back) = 0;
    // Nothing differs from the state recorded (a value written and written back).
    virtual bool unchanged(const MemoryDocument& document) const = 0;
    // What changed, for the step's description: singular and plural noun, verb.
    virtual const char* one() const = 0;
    virtual const char* many() const = 0;
    virtual const char* verb() const { return "changed"; }
};

// One part of an entity as it was before the step (see EntityPart), as it lies in a row of kept
// parts: the entity's address with the part in its low bits, then the value in the form its part
// takes (a text, a number, a placement) and no larger. A tool changing a hundred thousand texts
// keeps a hundred thousand of them in memory it has to take afresh, which costs by the byte: a
// height is sixteen bytes, contents thirty-two.
// The entity is held by its address alone: its container keeps every entity it ever took in,
// erased ones too, for as long as the container lives, and a step that can still be replayed
// comes after the step that brought its containers in (a block's definition). A tool changing a
// hundred thousand texts then touches no owner count of theirs when it records them, nor when
// its step is dropped.
class KeptPart {
public:
    // The form of value each part keeps: the alternative of EntityPartValue (Whole and the
    // parts kept as whole states keep none).
    enum class Form { None, Text, Number, Placement };
    static constexpr Form formOf(EntityPart part) {
        switch (part) {
        case EntityPart::Contents:
        case EntityPart::Style: return Form::Text;
        case EntityPart::Height:
        case EntityPart::WidthFactor:
        case EntityPart::Rotation: return Form::Number;
        case EntityPart::Placement: return Form::Placement;
        case EntityPart::Whole:
        case EntityPart::Motion:
        case EntityPart::Look:
        case EntityPart::Erasure: break;
        }
        return Form::None;
    }
    // Whether the part keeps a text (which its end lets go), else a plain value.
    static constexpr bool keepsText(EntityPart part) { return formOf(part) == Form::Text; }
    // The bytes a part takes with its value, a multiple of a pointer's size.
    static constexpr std::size_t sizeFor(EntityPart part) {
        switch (formOf(part)) {
        case Form::Text: return sizeof(KeptPart) + padded(sizeof(QString));
        case Form::Number: return sizeof(KeptPart) + padded(sizeof(double));
        case Form::Placement: return sizeof(KeptPart) + padded(sizeof(TextPlacement));
        case Form::None: break;
        }
        return sizeof(KeptPart);
    }
    // A part of `entity` kept in `memory` (sizeFor(part) bytes aligned for a pointer), its value
    // still to be made at value() by the setter about to write it (see Entity::modify).
    static KeptPart* make(void* memory, Entity& entity, EntityPart part) { return new (memory) KeptPart(entity, part); }
    ~KeptPart();
    KeptPart(const KeptPart&) = delete;
    KeptPart& operator=(const KeptPart&) = delete;

    Entity& entity() const { return *reinterpret_cast<Entity*>(tagged_ & ~kPartBits); }
    EntityPart part() const { return static_cast<EntityPart>(tagged_ & kPartBits); }
    std::size_t size() const { return sizeFor(part()); }
    // A copy of the value kept.
    EntityPartValue value() const;
    // Where the value lies, in the form its part keeps (see keepPartValue).
    void* valueAt() { return held(); }
    // The entity takes the value kept, and the part keeps the one the entity had.
    void exchange();

private:
    static constexpr std::uintptr_t kPartBits = 7;
    static constexpr std::size_t padded(std::size_t size) {
        return (size + alignof(void*) - 1) / alignof(void*) * alignof(void*);
    }
    KeptPart(Entity& entity, EntityPart part)
        : tagged_(reinterpret_cast<std::uintptr_t>(&entity) | static_cast<std::uintptr_t>(part)) {
        Q_ASSERT((reinterpret_cast<std::uintptr_t>(&entity) & kPartBits) == 0);
    }
    std::byte* held() const { return reinterpret_cast<std::byte*>(const_cast<KeptPart*>(this)) + sizeof(KeptPart); }

    std::uintptr_t tagged_;
    // The value lies right after it.
};

// One recorded change of a step, made in memory of the history's arena together with what it
// keeps, which lies right after it: an entity's whole state, a row of kept parts, or a change of
// something else. What is kept is read through the member of its kind alone.
class UndoRecord {
public:
    enum class Kind : std::uint8_t {
        Added,   // an entity added: undo erases it again
        Erased,  // an entity erased: undo brings it back
        State,   // an entity's whole state before its first change
        Parts,   // parts of entities changed one after the other, each kept alone
        Other,   // a change of something else
    };

    // The bytes a record takes with what it keeps (State: `entity`'s state; Parts: see
    // partsSize()).
    static std::size_t sizeOf(Kind kind, const Entity* entity = nullptr);
    // The bytes a Parts record takes with its first part.
    static std::size_t partsSize(EntityPart part) { return sizeof(UndoRecord) + KeptPart::sizeFor(part); }
    // A record made in `memory`, sizeOf(kind) bytes aligned for a pointer.
    static UndoRecord* makeAdded(void* memory, const Entity& entity);
    static UndoRecord* makeErased(void* memory, const Entity& entity);
    static UndoRecord* makeState(void* memory, const Entity& entity);
    // A row of parts with none in it yet: addPart() keeps the first.
    static UndoRecord* makeParts(void* memory);
    static UndoRecord* makeOther(void* memory, std::unique_ptr<UndoChange> change);

    ~UndoRecord();
    UndoRecord(const UndoRecord&) = delete;
    UndoRecord& operator=(const UndoRecord&) = delete;

    Kind kind() const { return kind_; }
    // The entity of an Added, Erased or State record.
    Entity& entity() const { return *entity_; }
    // The state a State record keeps, outside any drawing.
    Entity& state() const;
    // How many parts a Parts record keeps (0 for other kinds).
    std::size_t partCount() const { return kind_ == Kind::Parts ? partCount_ : 0; }
    // Calls visit(KeptPart&) for each part kept, in the order they were kept.
    template <class Visit>
    void forEachPart(Visit visit) const {
        if (kind_ != Kind::Parts) return;
        std::byte* at = kept();
        for (std::uint32_t i = 0; i < partCount_; ++i) {
            auto& part = *reinterpret_cast<KeptPart*>(at);
            at += part.size();
            visit(part);
        }
    }
    // The parts kept, in the order they were kept (empty for other kinds).
    std::vector<KeptPart*> parts() const;
    // The change of an Other record.
    UndoChange& change() const;

    // A Parts record grows by one part at a time where it ends, in room its maker holds there
    // (KeptPart::sizeFor(part) bytes: the history keeps the rest of the arena's block for the
    // row it fills): the kept parts of many texts are one record.
    std::byte* end() const { return kept() + partBytes_; }
    // A part kept where the record ends (see KeptPart::make): a tool's loop keeps one for each
    // text it changes. Returns where its value goes.
    void* addPart(Entity& entity, EntityPart part) {
        KeptPart* kept = KeptPart::make(end(), entity, part);
        keepsTexts_ = keepsTexts_ || KeptPart::keepsText(part);
        partBytes_ += static_cast<std::uint32_t>(KeptPart::sizeFor(part));
        ++partCount_;
        return kept->valueAt();
    }

    UndoRecord* next = nullptr;  // the step's next record

private:
    UndoRecord(Kind kind, EntityPtr entity) : entity_(std::move(entity)), kind_(kind) {}
    // What the record keeps lies right after it.
    std::byte* kept() const { return reinterpret_cast<std::byte*>(const_cast<UndoRecord*>(this)) + sizeof(UndoRecord); }

    EntityPtr entity_;          // Added, Erased, State
    Entity* state_ = nullptr;  // State: the kept state, made right after the record
    std::uint32_t partCount_ = 0;
    std::uint32_t partBytes_ = 0;  // of the parts kept, all together
    Kind kind_;
    // Parts: one of them keeps a text, which its end lets go. A row of numbers alone (heights,
    // angles) ends without a look at each: a dropped step of a hundred thousand is not read
    // again.
    bool keepsTexts_ = false;
};

// The records of one step in the order they were made; they live in the history's arena, from
// `start` on. The step ends its records, the history takes their memory back.
struct UndoStep {
    explicit UndoStep(std::size_t start) : start(start) {}
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

    void append(UndoRecord* record);
    // Ends the records for which `drop` says so and takes them out of the step.
    template <class Drop>
    void dropIf(Drop drop) {
        UndoRecord* kept = nullptr;
        for (UndoRecord* record = first; record;) {
            UndoRecord* following = record->next;
            if (drop(*record)) {
                (kept ? kept->next : first) = following;
                count -= record->kind() == UndoRecord::Kind::Parts ? record->partCount() : 1;
                record->~UndoRecord();
            } else {
                kept = record;
            }
            record = following;
        }
        last = kept;
        if (kept) kept->next = nullptr;
    }
    template <class Visit>
    void forEach(Visit visit) const {
        for (UndoRecord* record = first; record; record = record->next) visit(*record);
    }
    std::vector<UndoRecord*> records() const;

    std::size_t start;  // where its records begin in the arena
    UndoRecord* first = nullptr;
    UndoRecord* last = nullptr;
    std::size_t count = 0;  // changes kept: one per record, one per part of a Parts record
    std::size_t held = 0;   // bytes held outside the arena (the kept states' points, texts)
    std::size_t bytes = 0;  // all of it, arena and held, once the step ends
    std::uint64_t id = 0;   // the drawing's state once the step is made: see UndoHistory::state
    QString description;
};

}  // namespace cad::memory
