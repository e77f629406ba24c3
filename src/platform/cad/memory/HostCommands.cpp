/*
 * Answers the few commands the built-in host handles at a drawing's command line, as a small state
 * machine: waiting_ says whether the next entry is a command or the answer to OSMODE's or OSNAP's
 * question, and enter routes it accordingly. command puts a question through ask, which stores it
 * and shows it via say_. answer clears the question before checking the reply and asks again when
 * the reply is invalid. OSMODE lives in SystemVariables, and every change goes there.
 */
#include "platform/cad/memory/HostCommands.h"

#include "platform/cad/memory/ObjectSnapModes.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/UndoHistory.h"

#include <cstdint>
#include <limits>

namespace cad::memory {

namespace {
// Both the command name and the system variable it sets.
const QString kOsmode = QStringLiteral("OSMODE");
}  // namespace

HostCommands::HostCommands(SystemVariables& variables, UndoHistory& history,
                           std::function<void(const QString&)> say)
    : variables_(variables), history_(history), say_(std::move(say)) {}

std::vector<std::pair<QString, QString>> HostCommands::commandList() {
    return {{QStringLiteral("OSMODE"), QStringLiteral("asks for the running object snaps as a number")},
            {QStringLiteral("OSNAP"), QStringLiteral("asks for the running object snaps as names, such as END,MID,CEN or NONE")},
            {QStringLiteral("U, UNDO"), QStringLiteral("takes the last tool run back")},
            {QStringLiteral("REDO"), QStringLiteral("makes the last run taken back again")}};
}

int HostCommands::osmode() const { return variables_.get(kOsmode).toInt(); }

void HostCommands::enter(const QString& entry) {
    const QString text = entry.trimmed();
    if (waiting_ == Waiting::Command) {
        command(text);
    } else {
        answer(text);
    }
}

void HostCommands::cancel() {
    // Nothing asked, nothing to drop: no "*Cancel*" line.
    if (waiting_ == Waiting::Command) return;
    waiting_ = Waiting::Command;
    question_.clear();
    say_(QStringLiteral("*Cancel*"));
}

void HostCommands::ask(Waiting waiting, const QString& question) {
    waiting_ = waiting;
    question_ = question;
    say_(question);
}

void HostCommands::command(const QString& typed) {
    // Uppercased, then stripped of leading prefixes one at a time: "_-osnap" becomes "OSNAP".
    QString name = typed.toUpper();
    while (!name.isEmpty() && QStringLiteral("_.'-").contains(name.front())) name.remove(0, 1);
    // An empty entry repeats nothing here: the host has no command of its own to repeat.
    if (name.isEmpty()) return;
    if (name == kOsmode) {
        ask(Waiting::OsmodeValue, QStringLiteral("Enter new value for OSMODE <%1>: ").arg(osmode()));
    } else if (name == QLatin1String("U") || name == QLatin1String("UNDO")) {
        undo();
    } else if (name == QLatin1String("REDO")) {
        redo();
    } else if (name == QLatin1String("OSNAP")) {
        say_(QStringLiteral("Current osnap modes: %1").arg(describeSnapModes(osmode())));
        ask(Waiting::SnapModes, QStringLiteral("Enter list of object snap modes: "));
    } else {
        // Echoes the name as it was compared, uppercase and without prefixes.
        say_(QStringLiteral("Unknown command \"%1\".  Press F1 for help.").arg(name));
    }
}

void HostCommands::answer(const QString& text) {
    const Waiting waiting = waiting_;
    // Reset first, so every path ends waiting for a command unless it asks again.
    waiting_ = Waiting::Command;
    question_.clear();
    // Enter alone keeps the value.
    if (text.isEmpty()) return;
    if (waiting == Waiting::OsmodeValue) {
        bool ok = false;
        const int value = text.toInt(&ok);
        // "abc" fails toInt and "40000" is above 32767: both repeat the question with the current
        // value.
        if (!ok || value < 0 || value > std::numeric_limits<std::int16_t>::max()) {
            say_(QStringLiteral("Requires an integer between 0 and 32767."));
            ask(Waiting::OsmodeValue, QStringLiteral("Enter new value for OSMODE <%1>: ").arg(osmode()));
            return;
        }
        variables_.set(kOsmode, std::int16_t(value));
        return;
    }
    QString unknown;
    // An unknown name leaves modes empty and puts the refused name in unknown.
    const std::optional<int> modes = parseSnapModes(text, &unknown);
    if (!modes) {
        say_(QStringLiteral("Unknown object snap mode \"%1\".").arg(unknown));
        ask(Waiting::SnapModes, QStringLiteral("Enter list of object snap modes: "));
        return;
    }
    variables_.set(kOsmode, std::int16_t(*modes));
}

void HostCommands::undo() { say_(history_.undo()); }

void HostCommands::redo() { say_(history_.redo()); }

void HostCommands::toggleRunningSnaps() {
    // XOR flips only the suspended bit, so the chosen modes come back when it is flipped again.
    const int value = osmode() ^ kSnapSuspended;
    variables_.set(kOsmode, std::int16_t(value));
    say_((value & kSnapSuspended) ? QStringLiteral("<Osnap off>") : QStringLiteral("<Osnap on>"));
}

}  // namespace cad::memory
