#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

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
    enum class Change { Added, Changed, Erased };
    struct Touched {
        const Entity* entity;
        QString kind;  // DXF type
        Change change;
        bool counted = true;  // false once what a run added it has erased again
    };
    void note(const Entity& entity, Change change);
    void arm();
    void settle();
    // The counted entry of the entity, or null.
    const Touched* find(const Entity* entity) const;
    // The place + 1 of the entity's latest entry (Entity::summaryEntry), or 0.
    std::size_t entryOf(const Entity& entity) const;

    HostState& host_;
    CommandLine& commandLine_;
    // Entries in the order first touched; each entity keeps the place of its latest entry (a
    // tool changing thousands of texts notes each of them).
    std::vector<Touched> touched_;
    std::unique_ptr<QTimer> timer_;
    // The timer runs to report as soon as the run returns: asked at every change, this spares
    // asking the timer.
    bool armed_ = false;
    std::function<void(const QString&)> onReport_;
};

}  // namespace cad::memory
