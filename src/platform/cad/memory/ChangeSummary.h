#pragma once

#include "platform/cad/memory/AfterRun.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace cad {
class Entity;
}

namespace cad::memory {

class CommandLine;
class HostState;

// What the automation callers did to one drawing's layouts since the drawing last said so:
// entities added, changed (any property written, moved, turned) and erased, by kind. Once the
// calls settle (the event loop is idle and no request waits for the user) the drawing's command
// line gets one line, "2 texts changed, 1 line added.", so a user sees what a tool did. The
// host's own work (opening, saving, drawing its window) is not counted.
class ChangeSummary {
public:
    ChangeSummary(HostState& host, CommandLine& commandLine);
    ~ChangeSummary();
    ChangeSummary(const ChangeSummary&) = delete;
    ChangeSummary& operator=(const ChangeSummary&) = delete;

    void added(const Entity& entity);
    // `partOf`: the block reference an attribute belongs to, if any.
    void changed(const Entity& entity, const Entity* partOf = nullptr);
    void erased(const Entity& entity);
    // A change that is not counted (a table entry, a variable, a block's content): the line
    // still comes once the calls settle, and with it the end of the drawing's undo step.
    void expect();
    // Called by every report() with its line ("" when nothing was counted).
    void setOnReport(std::function<void(const QString&)> onReport) { onReport_ = std::move(onReport); }

    // The line for what was counted so far; "" when nothing is left changed.
    QString text() const;
    // Writes the line (when there is one) and starts counting afresh.
    void report();

    // "text" and "texts", "block reference" ...: the host's name for an entity kind.
    static QString kindName(const QString& dxfType, int count);

private:
    enum class Change : std::uint8_t { Added, Changed, Erased };
    // Sixteen bytes: a tool changing thousands of texts writes one for each, beside all else it
    // writes, so the kind is a place in kinds_ rather than a text of its own.
    struct Touched {
        const Entity* entity;
        std::uint32_t kind;  // in kinds_
        Change change;
        bool counted = true;  // false once what a run added it has erased again
    };
    void note(const Entity& entity, Change change);
    // The place of the entity's DXF type in kinds_, added if new.
    std::uint32_t kindOf(const Entity& entity);
    void arm();
    void settle();
    // The counted entry of the entity, or null.
    const Touched* find(const Entity* entity) const;
    // The place + 1 of the entity's latest entry (EntityUpkeep::summaryEntry), or 0.
    std::size_t entryOf(const Entity& entity) const;

    HostState& host_;
    CommandLine& commandLine_;
    // Entries in the order first touched; each entity keeps the number of its latest entry (a
    // tool changing thousands of texts notes each of them).
    std::vector<Touched> touched_;
    // The entries are numbered on across counts: touched_[0] is number counted_ + 1. An entity
    // whose number is from a count reported already is known to have no entry without a look at
    // touched_, which a tool's loop over texts in an order of its own would read all over.
    std::uint32_t counted_ = 0;
    // The DXF types of the entries, each once, and the latest one's place (entities of one kind
    // tend to follow each other).
    std::vector<QString> kinds_;
    std::uint32_t lastKind_ = 0;
    // The class of the entity whose kind is lastKind_ (null: none, or the generic class, whose
    // entities give their own types).
    const std::type_info* lastClass_ = nullptr;
    AfterRun reportAfterRun_;
    // The timer runs to report as soon as the run returns: asked at every change, this spares
    // asking the timer.
    bool armed_ = false;
    std::function<void(const QString&)> onReport_;
};

}  // namespace cad::memory
