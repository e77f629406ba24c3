/*
 * Registers the palette buttons of the filter and layer tabs, each keyed by the button's object
 * name and tied to a tool form. Most rows use the stock kinds. The custom rows fetch the form from
 * the form registry and hand it the pressed button. The layer and block filters go through the
 * palette's fillers, which fill the form's name list from the current document. The style filter
 * fills its own list instead.
 */
#include "filters/FiltersPaletteRows.h"

#include "filters/FrmProperty.h"
#include "filters/Frm레이어AllOn.h"
#include "filters/Frm레이어Off.h"
#include "filters/Frm레이어선택외Off.h"
#include "filters/Frm필터Block.h"
#include "filters/Frm필터Circle.h"
#include "filters/Frm필터Color.h"
#include "filters/Frm필터Hatch.h"
#include "filters/Frm필터Layer.h"
#include "filters/Frm필터Line.h"
#include "filters/Frm필터Point.h"
#include "filters/Frm필터Solid.h"
#include "filters/Frm필터Style.h"
#include "filters/Frm필터Text.h"
#include "forms/PaletteFillers.h"
#include "forms/PaletteRows.h"
#include "forms/ShowToolForm.h"
#include "host/HostLink.h"
#include "host/HostState.h"

#include <QComboBox>

namespace filters {

namespace {

// Kept as a constant because the layer window's row below looks up the filter tab's layer button
// by this exact name through PaletteButton.
const QString LayerButton = QStringLiteral("Cmd필터Layer");

// Shared by the filter tab's layer button and the layer tab's filter button. The button passed in
// is the one the form is shown at.
void FillLayers(QWidget* button) {
    auto& form = forms::Forms().Get<Frm필터Layer>();
    forms::Cmd필터Layer_Click(form, *form.Cbo레이어, host::Doc(), button);
}

}  // namespace

void AddFiltersPaletteRows(forms::PaletteRows& rows) {
    // "필터"
    rows.Beside<Frm필터Text>(QStringLiteral("Cmd필터Text"));
    rows.OneClick<Frm필터Circle>(QStringLiteral("Cmd필터Circle"));
    rows.OneClick<Frm필터Line>(QStringLiteral("Cmd필터Line"));
    rows.OneClick<Frm필터Point>(QStringLiteral("Cmd필터Point"));
    rows.Custom(LayerButton, &FillLayers);
    rows.Beside<Frm필터Color>(QStringLiteral("Cmd필터Color"));
    // Same path as the layer filter, with the block form and its name combo.
    rows.Custom(QStringLiteral("Cmd필터Block"), [](QWidget* button) {
        auto& form = forms::Forms().Get<Frm필터Block>();
        forms::Cmd필터Block_Click(form, *form.Cbo블럭이름, host::Doc(), button);
    });
    rows.OneClick<Frm필터Solid>(QStringLiteral("Cmd필터Solid"));
    rows.OneClick<Frm필터Hatch>(QStringLiteral("Cmd필터Hatch"));
    rows.Custom(QStringLiteral("Cmd필터Style"), [](QWidget* button) {
        // Loading the window runs Style_init too; a loaded one is asked again.
        auto& form = forms::Forms().Get<Frm필터Style>();
        form.Style_init();
        forms::ShowToolForm(form, button);
    });
    rows.Beside<FrmProperty>(QStringLiteral("CmdProperty"));
    // "레이어"
    rows.OneClick<Frm레이어AllOn>(QStringLiteral("CmdAllOn"));
    rows.OneClick<Frm레이어Off>(QStringLiteral("CmdOff"));
    rows.OneClick<Frm레이어선택외Off>(QStringLiteral("Cmd선택외Off"));
    // The layer window opens at the filter tab's "LAYER" button.
    rows.Custom(QStringLiteral("Cmd레이어의Filter"), [](QWidget*) {
        // Any host command still running is cancelled before the layer list is read.
        host::CancelHostCommand();
        // Passes the filter tab's layer button, not the pressed one, so the window appears where
        // the filter tab would show it.
        FillLayers(forms::PaletteButton(LayerButton));
    });
}

}  // namespace filters
