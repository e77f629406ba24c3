// The palette's load and unload, and its settings file.

#include "shell/FrmTolvane.h"

#include "forms/HandlerGuard.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "shell/FrmAbout.h"
#include "shell/PaletteSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

namespace shell {

namespace {

void Disable(const FrmTolvane& palette, const char* button) {
    if (QPushButton* b = palette.Button(QString::fromUtf8(button))) b->setEnabled(false);
}

}  // namespace

// Returns false both when another copy of the program runs (which is ended first) and when the
// host cannot be reached; only a true return starts the polling timer and brings the host to the
// front.
bool FrmTolvane::Form_Load() {
    desktop::Desktop& d = desktop::current();
    if (d.PrevInstance()) {
        d.EndProgram();
        return false;
    }
    // The version label must be set before the settings are read, because LoadPaletteSettings
    // takes its file key from this label's text.
    FrmAbout::Instance().Lbl버전->setText(VersionLabel());
    LoadPaletteSettings();
    SSTab1->setTab(0);
    SetProgressWidth(0);
    SetProgressVisible(false);
    QPalette sysInfo = LblSysInfo->palette();
    sysInfo.setColor(QPalette::Window, palette().color(QPalette::Button));
    LblSysInfo->setPalette(sysInfo);

    if (!host::ConnectToHost()) return false;

    const double release = host::ReleaseNumber();
    // For example, release 14.0 disables all five buttons, while 14.01 disables only CmdDel.
    if (release < 14.01) {
        Disable(*this, "CmdProperty");
        Disable(*this, "Cmd회전");
        Disable(*this, "CmdArc복사");
        Disable(*this, "CmdArc길이");
    }
    if (release < 15) Disable(*this, "CmdDel");

    // The palette is placed at the screen's top right only when the check box is 0; the timer
    // docks it beside the host only when it is 1, so a greyed value of 2 gets neither.
    if (CheckValue(Chk자동위치) == 0) {
        // Shown first: the outer width, frame included, is known only then.
        show();
        // Keeps the palette's size and moves its outer rectangle so that its right edge meets the
        // screen's right edge at the top.
        QRectF place = PaletteGeometry();
        place.moveTopLeft(QPointF(ui::ScreenWidth() - place.width(), 0));
        ui::setGeometryTwips(this, place);
    }
    host::FindHostWindows();
    host::CancelHostCommand();
    SetTimer1Enabled(true);
    host::BringHostToFront();
    host::BringHostToFront();
    return true;
}

void FrmTolvane::Form_Unload() {
    // The timer calls this when the host window is gone, and other paths may call it too; the flag
    // makes every call after the first do nothing, and EndPalette sets it as well.
    if (unloaded_) return;
    unloaded_ = true;
    // The timer is stopped first so that no tick runs the palette while it is being torn down.
    SetTimer1Enabled(false);
    // A folder that cannot be written must not keep the host's title or the program alive,
    // but the user hears of it before the program ends: the choices made are not kept.
    try {
        SavePaletteSettings();
    } catch (...) {
        // The report is guarded too, so that a failure while showing it cannot stop the host title
        // from being restored or the program from ending.
        try {
            ui::MsgBox({.text = QStringLiteral("The palette settings could not be saved to %1.\n%2")
                                    .arg(SettingsFilePath(), forms::FailureLine(std::current_exception())),
                        .icon = ui::Icon::Critical});
        } catch (...) {}
    }
    try {
        host::RestoreHostTitle();
    } catch (...) {}
    forms::Forms().UnloadAll();
    hide();
    desktop::current().EndProgram();
}

// Closes the windows like Form_Unload does, but does not save settings, restore the host title or
// end the program; because it sets unloaded_, a later Form_Unload does nothing.
void FrmTolvane::EndPalette() {
    unloaded_ = true;
    SetTimer1Enabled(false);
    forms::Forms().UnloadAll();
    hide();
}

void FrmTolvane::LoadPaletteSettings() {
    // The check boxes' current values are passed in as defaults, so any option the file does not
    // supply keeps what its box already shows.
    PaletteOptions options{CheckValue(Chk도움말), CheckValue(Chk자동위치), CheckValue(ChkTab)};
    ReadPaletteSettings(options, FrmAbout::Instance().Lbl버전->text());
    SetCheckValue(Chk도움말, options.help);
    SetCheckValue(Chk자동위치, options.autoPosition);
    SetCheckValue(ChkTab, options.tabRepeat);
}

// Exceptions from the write are not caught here; Form_Unload catches them and reports them.
void FrmTolvane::SavePaletteSettings() {
    WritePaletteSettings({CheckValue(Chk도움말), CheckValue(Chk자동위치), CheckValue(ChkTab)},
                         FrmAbout::Instance().Lbl버전->text());
}

}  // namespace shell
