#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/EntityPart.h"
#include "platform/cad/memory/AddressSet.h"
#include "platform/cad/memory/AfterRun.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>


namespace cad::memory {

class EntityContainer;
class HostState;
class MemoryDocument;
class MemoryLayer;
class MemoryTextStyle;
class UndoArena;
class UndoChange;
class UndoRecord;
struct UndoStep;

// What the automation callers changed in one drawing, step by step, so that a user can take a
// tool run back (undo) and make it again (redo). A step is what the calls changed until they
// settle: the same span as the change summary's line, whose words describe the step
// ("16 texts changed"). The calls settle when the caller's run ends (the host is told so, see
// MemoryHost) or else when the event loop next falls idle. The host's own work (opening,
// saving, its window's reads) is not recorded.
//
// Changes are recorded as they are made: an entity's state on its first change in a step
// (copy on first write; a change that writes one part alone, such as a text's contents or
// height, keeps that part alone: the changes tools make to many texts at once), entities added
// and erased, table entries added or changed (layers, text styles, block definitions), system
// variables and limits. Undo puts each back into the same object, so what callers hold stays
// valid; erased entities come back with their handles and added ones are erased again. The
// oldest steps are dropped beyond the host's bounds (HostSettings::undoSteps, undoRecords,
// undoBytes); the newest step is always kept. The first time steps go, the command line says so.
//
// The records and their layout are in UndoRecords.h, the memory they live in in UndoArena.h;
// this class decides what to record and replays it.
class UndoHistory {
public:
    explicit UndoHistory(MemoryDocument& document);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // --- recording (the drawing's objects call these before or as they change)
    bool recording() const;
    void added(const Entity& entity);
    // `part`: what the change writes (see EntityPart). For a part kept alone, returns where the
    // caller makes its value as it stands, right away (see Entity::modify); else null.
    void* changing(const Entity& entity, EntityPart part = EntityPart::Whole);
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
    // A step is open: something was recorded since the last one ended.
    bool stepOpen() const { return open_ != nullptr; }

    // Take back the last step, or make again the last step taken back. Each returns the line
    // for the command line: "Undo: 16 texts changed", or why there is nothing to do.
    QString undo();
    QString redo();

    std::size_t undoCount() const { return done_.size(); }
    std::size_t redoCount() const { return undone_.size(); }
    // The records held by all steps (entity states and parts, additions, erasures, table
    // entries ...).
    std::size_t records() const { return records_; }
    // The memory all steps hold, roughly: their records and what the kept states hold.
    std::size_t bytes() const { return bytes_; }
    // The blocks of memory the records are made in, those made ready for the next step included.
    std::size_t blocksHeld() const;
    // Counts every step recorded, taken back or made again: the drawing differs from what it
    // was at an earlier count (unless steps undone and redone brought it back).
    std::uint64_t revision() const { return revision_; }
    // Which state the drawing is in as far as the steps go: the same number whenever undo and
    // redo bring it back to a state it was in, another one after any other change.
    std::uint64_t state() const;
    // Drops every step (a drawing read anew into the same document).
    void clear();

private:
    using StepPtr = std::unique_ptr<UndoStep>;

    UndoStep& open();
    // Room in the arena for a record of `size` bytes, in the open step.
    void* room(std::size_t size);
    // Keeps the part the entity is about to write: where its value goes.
    void* keepPart(const Entity& entity, EntityPart part);
    // A row of parts begins, with room for a first `part`.
    void startRow(EntityPart part);
    // The letters of the text last kept as a part count among what the step holds.
    void countHeldText();
    // The open row of parts ends: the room it held and did not take goes back to the arena.
    void closeRow();
    void keepChange(std::unique_ptr<UndoChange> change);
    void replay(UndoStep& step, bool back);
    void swapState(UndoRecord& record);
    void swapParts(UndoRecord& record, bool back);
    // Steps go, oldest first or newest first; the arena takes their memory back.
    void dropOldest();
    void dropUndone();
    void trim();
    // The next step's marks differ from every entity's (0 is no step's).
    void nextMark() { mark_ = mark_ + kMarkStep < mark_ ? kMarkStep : mark_ + kMarkStep; }
    QString describe(const UndoStep& step, const QString& summaryLine) const;

    MemoryDocument& document_;
    // The document's host, asked at every change whether it records.
    const HostState& host_;
    std::unique_ptr<UndoArena> arena_;
    // After a step, once the event loop falls idle, the arena makes ready the blocks and the
    // memory the step took: a tool run again on as many entities then finds its memory ready.
    void prepareForNextStep(std::size_t blocks, std::size_t bytes);
    std::size_t blocksWanted_ = 0;
    std::size_t bytesWanted_ = 0;
    AfterRun prepareAfterRun_;
    StepPtr open_;
    // The open step's last record when it is a row of parts, which the next part joins where it
    // ends: the row holds the rest of its block of the arena (up to rowLimit_) until another
    // record or the step's end closes it, so that a part is kept without a look at the arena.
    UndoRecord* row_ = nullptr;
    std::byte* rowLimit_ = nullptr;
    // The text the row's latest part keeps, made by its setter after the part was kept.
    void* heldText_ = nullptr;
    // What the open step has taken already: entities carry its mark (EntityUpkeep::undoMark:
    // mark_ with the bits of the parts kept, or kWhole once their state is), table entries,
    // blocks and the limits are kept by address, variables by name. Only the first change of
    // each is recorded.
    static constexpr std::uint32_t kWhole = 0xFF;
    static constexpr std::uint32_t kMarkStep = kWhole + 1;
    std::uint32_t mark_ = kMarkStep;
    AddressSet seen_;
    std::vector<QString> seenVariables_;
    std::deque<StepPtr> done_;
    std::vector<StepPtr> undone_;
    // Room for the state an undo or redo exchanges with the kept one.
    std::vector<std::max_align_t> scratch_;
    std::size_t records_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t lastStepId_ = 0;
    std::uint64_t baseState_ = 0;  // the state below the oldest step kept
    bool replaying_ = false;
    // The command line has said that the oldest steps go: it says so once per drawing.
    bool toldOfDrops_ = false;
};

}  // namespace cad::memory
