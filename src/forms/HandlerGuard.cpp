#include "forms/HandlerGuard.h"

#include "host/Cp949File.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/cad/Document.h"
#include "platform/cad/Utility.h"
#include "platform/cad/Error.h"
#include "platform/ui/Dialogs.h"
#include "forms/FailureWords.h"
#include "forms/PaletteAccess.h"

namespace forms {

namespace {

QString OneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

// What went wrong is said on the drawing's command line too, where the tools ask their
// questions and the user looks while working in the drawing.
void SayOnCommandLine(const QString& line) noexcept {
    try {
        if (const cad::DocumentPtr& doc = host::AcadDoc())
            doc->Utility()->Prompt(QStringLiteral("\n") + line + QStringLiteral("\n"));
    } catch (...) {
        // A host that is gone or waits for the user: the message line has it.
    }
}

}  // namespace

QString FailureLine(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const cad::Error& e) {
        if (IsAnEmptyAnswer(e.kind())) return {};
        if (e.kind() == cad::ErrorKind::NotRunning || e.kind() == cad::ErrorKind::HostGone) {
            return OneLine(QStringLiteral("AutoCAD 연결 오류: ") + HostFailureInWords(e));
        }
        return OneLine(QStringLiteral("AutoCAD 오류: ") + HostFailureInWords(e));
    } catch (const host::FileError& e) {
        return OneLine(QStringLiteral("화일 오류: ") + QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        return OneLine(QStringLiteral("오류: ") + QString::fromStdString(e.what()));
    } catch (...) {
        return QStringLiteral("오류: 알 수 없는 오류");
    }
}

QString WithFailureLine(const QString& what, std::exception_ptr failure) {
    const QString line = FailureLine(failure);
    return line.isEmpty() ? what : what + QStringLiteral(" (") + line + QLatin1Char(')');
}

void RecoverPalette() noexcept {
    try {
        if (PaletteAccess* palette = Palette()) {
            palette->SetProgressVisible(false);
            palette->SetTimer1Enabled(true);
        }
    } catch (...) {}
}

void ReportFailure(const QString& line) noexcept {
    if (line.isEmpty()) return;
    try {
        if (PaletteAccess* palette = Palette()) {
            palette->SetMessage(line);
            SayOnCommandLine(line);
        } else {
            ui::MsgBox({.text = line, .icon = ui::Icon::Critical});
        }
    } catch (...) {}
}

bool IsTheUsersAnswer(std::exception_ptr failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const cad::Error& e) {
        return IsAnEmptyAnswer(e.kind()) || e.kind() == cad::ErrorKind::Missed;
    } catch (...) {
        return false;
    }
}

void ReportUnlessTheUsersAnswer(std::exception_ptr failure) noexcept {
    if (!IsTheUsersAnswer(failure)) ReportFailure(FailureLine(failure));
}

namespace {

// Handlers run inside others (a modal box's button while a tool runs) are part of the outer
// run: the host hears of the run's end when the outermost handler returns.
int handlerDepth = 0;

class HandlerRun {
public:
    HandlerRun() { ++handlerDepth; }
    ~HandlerRun() {
        if (--handlerDepth == 0) host::HostRunEnded();
    }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;
};

}  // namespace

bool RunGuarded(const std::function<void()>& handler) {
    const HandlerRun run;
    try {
        handler();
        return true;
    } catch (...) {
        const QString line = FailureLine(std::current_exception());
        RecoverPalette();
        ReportFailure(line);
        return false;
    }
}

bool RunQuietly(const std::function<void()>& handler) {
    const HandlerRun run;
    try {
        handler();
        return true;
    } catch (...) {
        RecoverPalette();
        return false;
    }
}

}  // namespace forms
