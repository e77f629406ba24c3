#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace cad::memory {

class SystemVariables;
class UndoHistory;

// The commands the built-in host answers itself when they are typed at a drawing's command
// line: OSMODE asks for the new value of the running object snaps, OSNAP (or -OSNAP) for a
// list of their names ("END,MID,CEN", "NONE"); U or UNDO takes the last tool run back, REDO
// makes it again (Ctrl+Z and Ctrl+Y of the window do the same); a command it does not know is
// answered "Unknown command". F3 turns the running snaps off and on again. Prefixes of the typed name
// ("_", ".", "'", "-") are left aside, as CAD users type them.
class HostCommands {
public:
    // `say` puts a line on the command line.
    HostCommands(SystemVariables& variables, UndoHistory& history, std::function<void(const QString&)> say);

    // The commands it answers, each with what it does, for the window's help.
    static std::vector<std::pair<QString, QString>> commandList();

    // A completed typed entry (no LISP expression).
    void enter(const QString& entry);
    // Escape: a question waiting for its answer is dropped.
    void cancel();
    // The question waiting for its answer; "" while the command line waits for a command.
    const QString& question() const { return question_; }
    // F3: running snaps off (OSMODE's bit 16384) or on again; says which.
    void toggleRunningSnaps();
    // U and REDO: the drawing's last step taken back or made again; the line says which.
    void undo();
    void redo();

private:
    enum class Waiting { Command, OsmodeValue, SnapModes };
    void command(const QString& name);
    void answer(const QString& text);
    void ask(Waiting waiting, const QString& question);
    int osmode() const;

    SystemVariables& variables_;
    UndoHistory& history_;
    std::function<void(const QString&)> say_;
    Waiting waiting_ = Waiting::Command;
    QString question_;
};

}  // namespace cad::memory
