#pragma once

#include "platform/cad/memory/HostCommands.h"
#include "platform/cad/memory/Records.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace cad::memory {

class HostState;
class SystemVariables;
class UndoHistory;

// The command line of one drawing. Text arrives from SendCommand and from typed keys; CR or LF
// ends an entry, an Escape character (27) drops the partial entry. Every arrival is recorded
// verbatim, every completed entry is kept, and the companion simulator watches the entries:
//  - the load expression, (load"<folder>/pinmark") (blanks after "(load" allowed), sets USERS4
//    to the marker (switchable);
//  - each of the ten companion calls, "(AcadQtb_TW)" ..., is recorded with the channel
//    variables of that moment; "(AcadQtb_GaS)" then sets USERI5 to 999 (switchable).
// Entries typed at the keyboard that are no LISP expression go to the host's own commands
// (HostCommands): OSMODE, OSNAP, U, UNDO, REDO, and "Unknown command" for the rest. What SendCommand
// brings is recorded only.
class CommandLine {
public:
    CommandLine(HostState& host, SystemVariables& variables, UndoHistory& history);

    void receive(CommandRecord::Source source, const QString& text);
    void prompt(const QString& text);
    // The change summary's line: a prompt the record marks as the host's count.
    void summary(const QString& line);
    void cancel();  // Escape: the partial entry and a waiting question are dropped

    HostCommands& commands() { return commands_; }
    const HostCommands& commands() const { return commands_; }

    const std::vector<CommandRecord>& records() const { return records_; }
    const QStringList& entries() const { return entries_; }
    const std::vector<CompanionCall>& companionCalls() const { return calls_; }
    int loads() const { return loads_; }

private:
    void complete(const QString& entry, CommandRecord::Source source);

    HostState& host_;
    SystemVariables& variables_;
    UndoHistory& history_;
    std::vector<CommandRecord> records_;
    QStringList entries_;
    QString pending_;
    std::vector<CompanionCall> calls_;
    int loads_ = 0;
    HostCommands commands_;
};

}  // namespace cad::memory
