#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Variant.h"
#include "platform/cad/memory/AddressSet.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace cad::memory {

class EntityContainer;
class MemoryDocument;
class StateArena;
class MemoryLayer;
class MemoryTextStyle;

// What the automation callers changed in one drawing, step by step, so that a user can take a
// tool run back (undo) and make it again (redo). A step is what the calls changed until they
// settle: the same span as the change summary's line, whose words describe the step
// ("16 texts changed"). The host's own work (opening, saving, its window's reads) is not
// recorded.
//
// Changes are recorded as they are made: an entity's state on its first change in a step
// (copy on first write; a change of a text's contents alone keeps those contents alone, the
// change most tools make to many texts at once), entities added and erased, table entries added or changed (layers,
// text styles, block definitions), system variables and limits. Undo puts each back into the
// same object, so what callers hold stays valid; erased entities come back with their handles
// and added ones are erased again. The oldest steps are dropped beyond the host's bounds
// (HostSettings::undoSteps, undoRecords, undoBytes); the newest step is always kept.
class UndoHistory {
public:
    explicit UndoHistory(MemoryDocument& document);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // --- recording (the drawing's objects call these before or as they change)
    bool recording() const;
    void added(const Entity& entity);
    // `member`: the entity's member that changes ("setTextString"), or null.
    void changing(const Entity& entity, const char* member = nullptr);
    void erased(const Entity& entity);
    void layerAdded(const std::shared_ptr<MemoryLayer>& layer);
    void layerChanging(MemoryLayer& layer);
    void styleAdded(const std::shared_ptr<MemoryTextStyle>& style);
    void styleChanging(MemoryTextStyle& style);
    void blockAdded(const std::shared_ptr<EntityContainer>& block);
    void originChanging(EntityContainer& block);
    void variableChanging(const QString& name);
    void limitsChanging();

    // The calls settled: the open step ends, described by the change summary's line
    // ("2 texts changed, 1 line added."; "" when the summary counted nothing).
    void endStep(const QString& summaryLine);

    // Take back the last step, or make again the last step taken back. Each returns the line
    // for the command line: "Undo: 16 texts changed", or why there is nothing to do.
    QString undo();
    QString redo();

    std::size_t undoCount() const { return done_.size(); }
    std::size_t redoCount() const { return undone_.size(); }
    // The records held by all steps (entity states, additions, erasures, table entries ...).
    std::size_t records() const { return records_; }
    // The memory all steps hold, roughly: their records and what the kept states hold.
    std::size_t bytes() const { return bytes_; }
    // Counts every step recorded, taken back or made again: the drawing differs from what it
    // was at an earlier count (unless steps undone and redone brought it back).
    std::uint64_t revision() const { return revision_; }
    // Drops every step (a drawing read anew into the same document).
    void clear();

    class Change;  // a recorded change of a table entry, a variable or the limits

private:
    class Arena;  // the memory of the recorded changes
    // A text's contents before the step.
    struct KeptText {
        EntityPtr entity;
        QString contents;
    };
    // One recorded change, kept in the arena, with what it keeps right after it.
    struct Record {
        enum class Kind : std::uint8_t { Added, Erased, Changed, Texts, Other };
        Record(Kind kind, EntityPtr entity, void* kept) : entity(std::move(entity)), kept(kept), kind(kind) {}
        ~Record();
        Record(const Record&) = delete;
        Record& operator=(const Record&) = delete;
        Entity* state() const { return static_cast<Entity*>(kept); }            // Changed
        KeptText* texts() const { return static_cast<KeptText*>(kept); }        // Texts
        Change& other() const { return **static_cast<std::shared_ptr<Change>*>(kept); }  // Other

        Record* next = nullptr;
        EntityPtr entity;  // Added, Erased, Changed
        void* kept;
        // Texts: the texts changed one after the other, kept in a row after the record (in the
        // room the record has anyway), so that a tool renumbering many texts adds no record
        // of its own for each.
        std::uint32_t textCount = 0;
        Kind kind;
    };
    struct Step {
        explicit Step(std::size_t start) : start(start) {}
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // Records in the order they were made.
        template <class Visit>
        void forEach(Visit visit) const;
        std::vector<Record*> records() const;

        std::size_t start;  // where its records begin in the arena
        Record* first = nullptr;
        Record* last = nullptr;
        std::size_t count = 0;
        std::size_t held = 0;   // bytes held outside the arena (the kept states' points, texts)
        std::size_t bytes = 0;  // all of it, arena and held, once the step ends
        QString description;
    };
    using StepPtr = std::unique_ptr<Step>;

    Step& open();
    // Room in the arena for a record keeping `size` bytes, and the place of what it keeps.
    std::pair<void*, void*> room(std::size_t size);
    void note(void* memory, Record::Kind kind, const Entity* entity, void* kept = nullptr);
    void noteOther(std::shared_ptr<Change> change);
    void keepText(const Entity& entity, const QString& contents);
    void replay(Step& step, bool back);
    void swapEntity(Record& record);
    void swapTexts(Record& record, bool back);
    // Steps go, oldest first or newest first; the arena takes their memory back.
    void dropOldest();
    void dropUndone();
    void trim();
    // The next step's marks differ from every entity's (0 is no step's).
    void nextMark() { mark_ = mark_ + 2 < mark_ ? 2 : mark_ + 2; }
    QString describe(const Step& step, const QString& summaryLine) const;

    MemoryDocument& document_;
    std::unique_ptr<Arena> arena_;
    StepPtr open_;
    // What the open step has taken already: entities carry its mark (Entity::undoMark: mark_
    // once their state is kept, mark_ + 1 while only their text is), table entries, blocks and
    // the limits are kept by address, variables by name. Only the first change of each is
    // recorded.
    std::uint32_t mark_ = 2;
    AddressSet seen_;
    std::vector<QString> seenVariables_;
    std::deque<StepPtr> done_;
    std::vector<StepPtr> undone_;
    // Room for the state an undo or redo exchanges with the kept one.
    std::vector<std::max_align_t> scratch_;
    std::size_t records_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t revision_ = 0;
    bool replaying_ = false;
};

}  // namespace cad::memory
