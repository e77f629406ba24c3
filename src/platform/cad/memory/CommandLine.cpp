/*
 * Keeps one drawing's command line. receive() records each arrival and buffers characters until CR
 * or LF, then hands each finished entry to complete(). complete() checks the entry against the
 * companion load expression and the ten companion calls, and passes keyboard entries that are not
 * LISP on to HostCommands. An Escape character drops the buffered text. The companion simulation
 * writes channel variables through SystemVariables; of its writes, only USERI5 is announced to
 * UndoHistory first, and HostCommands sends its lines back through prompt() via the constructor's
 * callback.
 */
#include "platform/cad/memory/CommandLine.h"

#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/memory/UndoHistory.h"

namespace cad::memory {

namespace {

// Each call is matched whole against the trimmed entry, case ignored; a CompanionCall keeps the
// spelling listed here, not the caller's.
const QStringList& companionFunctions() {
    static const QStringList calls{QStringLiteral("(AcadQtb_TW)"),  QStringLiteral("(AcadQtb_Cloud)"),
                                   QStringLiteral("(AcadQtb_PW)"),  QStringLiteral("(AcadQtb_Pj)"),
                                   QStringLiteral("(AcadQtb_TL)"),  QStringLiteral("(AcadQtb_Aa)"),
                                   QStringLiteral("(AcadQtb_Ga)"),  QStringLiteral("(AcadQtb_GaS)"),
                                   QStringLiteral("(AcadQtb_Ea1)"), QStringLiteral("(AcadQtb_Ea2)")};
    return calls;
}

// (load"<folder>/pinmark"), blanks after "(load" allowed.
bool isLoadExpression(const QString& entry) {
    // mid(5) skips "(load", so for "(LOAD \"x/pinmark\")" the trimmed rest is "\"x/pinmark\")",
    // which starts with a quote and has the required ending.
    if (!entry.startsWith(QStringLiteral("(load"), Qt::CaseInsensitive)) return false;
    const QString rest = entry.mid(5).trimmed();
    return rest.startsWith(QLatin1Char('"')) && rest.endsWith(QStringLiteral("/pinmark\")"), Qt::CaseInsensitive);
}

}  // namespace

// commands_ is declared last, so records_ and the references already exist when it is built and
// its callback can write prompts at once.
CommandLine::CommandLine(HostState& host, SystemVariables& variables, UndoHistory& history)
    : host_(host), variables_(variables), history_(history),
      commands_(variables, history, [this](const QString& line) { prompt(line); }) {}

void CommandLine::receive(CommandRecord::Source source, const QString& text) {
    // Keys typed while the host asks a question answer it.
    records_.push_back({source, text, source == CommandRecord::Source::Keys && !commands_.question().isEmpty()});
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // The entry is copied and pending_ cleared before complete() runs, so the following
            // characters start afresh; CR followed by LF also completes a second, empty entry.
            const QString entry = pending_;
            pending_.clear();
            complete(entry, source);
        } else if (c.unicode() == 27) {
            pending_.clear();
        } else {
            pending_ += c;
        }
    }
}

void CommandLine::prompt(const QString& text) { records_.push_back({CommandRecord::Source::Prompt, text}); }

void CommandLine::summary(const QString& line) {
    records_.push_back({.source = CommandRecord::Source::Prompt, .text = line, .changeSummary = true});
}

void CommandLine::cancel() {
    pending_.clear();
    commands_.cancel();
}

void CommandLine::complete(const QString& entry, CommandRecord::Source source) {
    // Every completed entry is kept, empty ones and those recorded only included.
    entries_ << entry;
    const QString trimmed = entry.trimmed();
    if (isLoadExpression(trimmed)) {
        // A load expression is counted and stops here, so it never reaches HostCommands, even when
        // typed.
        ++loads_;
        // The marker is the palette's link, no value of the drawing: it leaves no undo step
        // and nothing to save.
        if (host_.companion.loadSetsMarker) variables_.set(QStringLiteral("USERS4"), host_.companion.marker);
        return;
    }
    for (const QString& call : companionFunctions()) {
        if (trimmed.compare(call, Qt::CaseInsensitive) != 0) continue;
        CompanionCall record;
        record.call = call;
        // A snapshot of fifteen variables, USERS1 to USERI5, is taken before the USERI5 write
        // below, so the record holds the value from before 999.
        for (const char* family : {"USERS", "USERR", "USERI"})
            for (int i = 1; i <= 5; ++i) {
                const QString name = QLatin1String(family) + QString::number(i);
                record.variables[name] = variables_.get(name);
            }
        calls_.push_back(std::move(record));
        // The call stands on the command line as received; this line says why nothing follows.
        records_.push_back(
            {CommandRecord::Source::Prompt,
             QStringLiteral("The companion routine %1 is not available in the built-in host.").arg(call)});
        // call is the listed spelling, so an entry in any case triggers this.
        if (call == QLatin1String("(AcadQtb_GaS)") && host_.companion.rockLinesTaken) {
            history_.variableChanging(QStringLiteral("USERI5"));
            variables_.set(QStringLiteral("USERI5"), std::int16_t(999));
        }
        return;
    }
    // Text from SendCommand and anything starting with "(" ends here, recorded but not run.
    if (source == CommandRecord::Source::Keys && !trimmed.startsWith(QLatin1Char('('))) commands_.enter(entry);
}

}  // namespace cad::memory
