/*
 * Registers the rebar tools' palette rows. Most rows open their window beside the button, while
 * the tick marker and DIA change rows run a custom click instead. The tick row and the tick
 * window's layer list hook both reach the same palette button, and fill the window's two layer
 * lists through it.
 */
#include "rebar/RebarPaletteRows.h"

#include "forms/PaletteAccess.h"
#include "forms/PaletteFillers.h"
#include "forms/PaletteRows.h"
#include "host/HostState.h"
#include "rebar/Frm속성해체.h"
#include "rebar/Frm철근DIA검사.h"
#include "rebar/Frm철근DIA변경.h"
#include "rebar/Frm철근이음.h"
#include "rebar/Frm철근평균값.h"
#include "rebar/Frm철근표시.h"

#include <QComboBox>

namespace rebar {

namespace {

// The row is added under this name, and the hook later looks the button up by it, so the two uses
// must stay the same string.
const QString TickButton = QStringLiteral("Cmd철근표시");

void FillTickLayers(Frm철근표시& form, QWidget* button) {
    forms::Cmd철근표시_Click(form, *form.Cbo표시레이어, *form.Cbo선택레이어, host::Doc(), button);
}

}  // namespace

void AddRebarPaletteRows(forms::PaletteRows& rows) {
    // " 글자 "
    rows.Beside<Frm철근평균값>(QStringLiteral("Cmd평균값"));
    // "배근도"
    rows.Custom(TickButton, [](QWidget* button) { FillTickLayers(forms::Forms().Get<Frm철근표시>(), button); });
    rows.Beside<Frm철근평균값>(QStringLiteral("Cmd평균값사본"));
    rows.Beside<Frm철근이음>(QStringLiteral("Cmd철근이음"));
    rows.Beside<Frm철근DIA검사>(QStringLiteral("CmdDIA검사"));
    rows.Custom(QStringLiteral("CmdDIA변경"), [](QWidget* button) { CmdDIA변경_Click(button); });
    rows.Beside<Frm속성해체>(QStringLiteral("Cmd속성해체"));

    // The layer lists' refresh item calls the filler back; without a palette it does nothing.
    Frm철근표시::SetLayerListFiller([](Frm철근표시& form) {
        if (forms::Palette() != nullptr) FillTickLayers(form, forms::PaletteButton(TickButton));
    });
}

}  // namespace rebar
