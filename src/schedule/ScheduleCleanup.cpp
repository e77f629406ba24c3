/*
 * Runs a schedule body between the frame's set-up and its clean-up. Any failure, including a
 * RunStopped, becomes one message line, which is reported only after the clean-up.
 */
#include "schedule/ScheduleCleanup.h"

#include "host/HostLink.h"
#include "host/SelectionHelpers.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"

#include <QWidget>

namespace schedule {

void RunInScheduleFrame(QWidget* window, const QStringList& sets, const std::function<void()>& body) {
    QString line;
    try {
        if (forms::PaletteAccess* palette = forms::Palette()) palette->SetTimer1Enabled(false);
        if (window != nullptr) window->hide();
        host::BringHostToFront();
        host::BringHostToFront();
        body();
    } catch (const RunStopped& stop) {
        line = stop.line();
    } catch (...) {
        line = forms::FailureLine(std::current_exception());
    }
    for (const QString& name : sets) {
        // Each set is deleted in its own try, so one failing deletion skips neither the other sets
        // nor the palette recovery.
        try {
            host::DeleteSelectionSetIfExists(name);
        } catch (...) {}
    }
    forms::RecoverPalette();
    forms::ReportFailure(line);
}

}  // namespace schedule
