/*
 * Sends expressions to the host's command line and makes sure the companion file is loaded before
 * a call goes out. The loaded state is judged only by whether USERS4 in the active drawing holds
 * text, and the palette light follows that test. SendCompanionCommand calls EnsureCompanionLoaded,
 * which, when the marker is empty, builds an escaped load expression from the program folder and
 * records the folder in HostState and USERS5. HandToCommandLine then delivers each text by the
 * host's release. Every step reaches the drawing through Doc() and ReleaseNumber(), so calling
 * before an attach raises cad::Error.
 */
#include "host/CompanionChannel.h"

#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/PaletteLink.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Document.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/desktop/SendKeys.h"

namespace host {

namespace {

const QString Marker = QStringLiteral("USERS4");

// Any text at all counts as loaded; only an empty text means the companion still has to be loaded.
bool MarkerSet(cad::Document& doc) { return !doc.GetVariable(Marker).toText().isEmpty(); }

// Does nothing while no palette is attached.
void SetLight(const QColor& colour) {
    if (PaletteLink* palette = Palette()) palette->SetCompanionLight(colour);
}

}  // namespace

QString EscapeLispString(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'"': out += QLatin1String("\\\""); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case 0x1b: out += QLatin1String("\\e"); break;
        default:
            // Other C0 controls and DEL become a three-digit octal escape, for example 0x01 gives
            // "\001" and 0x7f gives "\177".
            if (u < 0x20 || u == 0x7f) {
                out += QStringLiteral("\\%1").arg(static_cast<int>(u), 3, 8, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    return out;
}

QString CompanionLoadExpression(const QString& folderSlashed) {
    // For the folder "C:/prog" this gives (load"C:/prog/pinmark").
    return QStringLiteral("(load\"") + EscapeLispString(folderSlashed + QStringLiteral("/pinmark")) +
           QStringLiteral("\")");
}

void HandToCommandLine(const QString& text) {
    // ReleaseNumber goes through App(), so this throws when no host is attached.
    if (ReleaseNumber() >= 15) {
        Doc().SendCommand(text + QLatin1Char('\r'));
    } else {
        desktop::current().SendKeys(desktop::literalKeys(text) + QLatin1Char('~'));
    }
}

void EnsureCompanionLoaded() {
    cad::Document& doc = Doc();
    if (MarkerSet(doc)) {
        SetLight(LightGreen);
        return;
    }
    SetLight(LightRed);
    QString slashed = ProgramFolder();
    // For example "C:\prog" becomes "C:/prog", the form that is kept in AppPathSlashed and USERS5.
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Host().AppPathSlashed = slashed;
    doc.SetVariable(QStringLiteral("USERS5"), slashed);
    const QString expression = CompanionLoadExpression(slashed);
    // The marker is not checked between the two sends, so both go out even if the first one has
    // already loaded the file.
    for (int i = 0; i < 2; ++i) {
        BringHostToFront();
        HandToCommandLine(expression);
    }
    // Below release 15 the keystrokes are still queued here, so the light stays red until a
    // later check finds the marker.
    SetLight(MarkerSet(doc) ? LightGreen : LightRed);
}

void SetHostVariable(const QString& name, const cad::Variant& value) { Doc().SetVariable(name, value); }

void SendCompanionCommand(const QString& call) {
    // The load expression is handed over first, so it reaches the command line before the call
    // does.
    EnsureCompanionLoaded();
    BringHostToFront();
    HandToCommandLine(call);
}

}  // namespace host
