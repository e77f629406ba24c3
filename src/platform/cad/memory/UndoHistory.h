#pragma once

#include "platform/cad/Entity.h"
#include "platform/cad/Variant.h"
#include "platform/cad/memory/AddressSet.h"

#include <QString>

#include <cstddef>
#include <deque>
#include <memory>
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
// (copy on first write), entities added and erased, table entries added or changed (layers,
// text styles, block definitions), system variables and limits. Undo puts each back into the
// same object, so what callers hold stays valid; erased entities come back with their handles
// and added ones are erased again. The oldest steps are dropped beyond the host's bounds
// (HostSettings::undoSteps, undoRecords); the newest step is always kept.
class UndoHistory {
public:
    explicit UndoHistory(MemoryDocument& document);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // --- recording (the drawing's objects call these before or as they change)
    bool recording() const;
    void added(const Entity& entity);
    void changing(const Entity& entity);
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
    // Drops every step (a drawing read anew into the same document).
    void clear();

    class Change;  // a recorded change of a table entry, a variable or the limits

private:
    struct Item {
        enum class Kind : std::uint8_t { Added, Erased, Changed, Other };
        Kind kind;
        EntityPtr entity;               // Added, Erased, Changed
        Entity* state;                  // Changed: the state to put back, kept in the step's arena
        std::shared_ptr<Change> other;  // Other
    };
    struct Step {
        Step();
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        // In blocks: a run of many changes grows it without moving what it holds.
        std::deque<Item> items;
        QString description;
        std::unique_ptr<StateArena> states;
    };
    using StepPtr = std::unique_ptr<Step>;

    Step& open();
    void note(Item item);
    void replay(Step& step, bool back);
    void swapEntity(Item& item);
    void trim();
    QString describe(const Step& step, const QString& summaryLine) const;

    MemoryDocument& document_;
    StepPtr open_;
    // What the open step has taken already (entities, table entries, blocks, by address;
    // variables by name): only the first change of each is recorded.
    AddressSet seen_;
    std::vector<QString> seenVariables_;
    std::deque<StepPtr> done_;
    std::vector<StepPtr> undone_;
    // Room for the state an undo or redo exchanges with the kept one.
    std::vector<std::max_align_t> scratch_;
    std::size_t records_ = 0;
    bool replaying_ = false;
};

}  // namespace cad::memory
