/*
 * Sends a tool's call to the companion LISP after setting up the palette timer, the host and the
 * optional snap suspension, then restores the snaps and the timer. Any failure is turned into one
 * line and reported. ReadPileCount is a separate input reader that refuses a non-numeric pile
 * count with an error box.
 */
#include "forms/CompanionSender.h"

#include "host/CompanionChannel.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/SnapGuard.h"
#include "forms/ToolForm.h"

#include <cmath>

namespace forms {

CompanionSender::CompanionSender(ToolForm* form, QString call, CompanionSendOptions options)
    : form_(form), call_(std::move(call)), options_(options) {}

CompanionSender::~CompanionSender() = default;

bool CompanionSender::Run() {
    std::optional<SnapGuard> snaps;
    bool timerOff = false;
    try {
        if (!CheckInputs()) return false;
        // Snaps suspended here stay suspended through the loading, the reread and the call.
        if (options_.snaps == SnapTiming::BeforeAll) snaps.emplace(host::AcadDoc());
        PaletteAccess* palette = Palette();
        if (options_.switchesTimer && palette != nullptr) {
            palette->SetTimer1Enabled(false);
            // Recorded only when a palette was switched off, so the re-enabling below never runs
            // on a null palette.
            timerOff = true;
        }
        if (options_.loadsFirst) host::EnsureCompanionLoaded();
        host::BringHostToFront();
        host::BringHostToFront();
        host::RereadAcadDoc();
        if (options_.snaps == SnapTiming::AfterReread) snaps.emplace(host::AcadDoc());
        WriteVariables();
        host::SendCompanionCommand(call_);
        if (form_ != nullptr) form_->hide();
        if (snaps) snaps->Restore();
        if (timerOff) palette->SetTimer1Enabled(true);
        return true;
    } catch (...) {
        const QString line = FailureLine(std::current_exception());
        // Resetting the guard restores the snaps before the failure is reported.
        snaps.reset();
        RecoverPalette();
        ReportFailure(line);
        return false;
    }
}

std::optional<double> ReadPileCount(const QString& text) {
    try {
        // Rounds down, not toward zero: "3.7" sends 3, and "-2.5" sends -3.
        return std::floor(host::ParseNumberStrict<double>(text));
    } catch (const host::NumberError&) {
        ui::MsgBox({.text = QStringLiteral("사용본수를 숫자로 입력하시오."),
                    .title = QStringLiteral("사용본수 입력오류"),
                    .icon = ui::Icon::Critical,
                    .buttons = ui::Buttons::OK});
        return std::nullopt;
    }
}

}  // namespace forms
