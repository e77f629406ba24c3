#include "files/FilesPaletteRows.h"

#include "files/FrmDel.h"
#include "files/Frm각장으로.h"
#include "files/Frm도면번호.h"
#include "files/Frm화일관리.h"

#include "forms/OwnPlaceWindow.h"
#include "forms/PaletteFillers.h"
#include "forms/PaletteRows.h"
#include "host/HostLink.h"
#include "host/HostState.h"

namespace files {

void AddFilesPaletteRows(forms::PaletteRows& rows) {
    // The style list is filled (when empty) before the window is placed beside its button.
    rows.Custom(QStringLiteral("Cmd도면번호"), [](QWidget* button) {
        auto& form = forms::Forms().Get<Frm도면번호>();
        forms::Cmd도면번호_Click(form, *form.Cbo스타일, host::Doc(), button);
    });
    rows.Beside<Frm각장으로>(QStringLiteral("Cmd각장으로"));
    // The browser and the cleaner keep their own places; the browser starts with no drawing
    // chosen.
    rows.Custom(QStringLiteral("Cmd화일관리"), [](QWidget*) {
        auto& browser = forms::Forms().Get<Frm화일관리>();
        browser.SelectedDrawingPath.clear();
        forms::ShowInItsOwnPlace(browser);
        browser.TellStartNotice();
    });
    rows.VisibleOnly<FrmDel>(QStringLiteral("CmdDel"));
}

}  // namespace files
