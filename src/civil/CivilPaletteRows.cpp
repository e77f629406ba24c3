#include "civil/CivilPaletteRows.h"

#include "civil/Frm강재료표.h"
#include "civil/Frm물성치.h"
#include "civil/Frm슈좌표.h"
#include "civil/Frm층따기.h"
#include "civil/Frm터널단면.h"
#include "civil/Frm홍수횡단.h"
#include "civil/frm가시설.h"
#include "forms/OwnPlaceWindow.h"

namespace civil {

namespace {

// The steel schedule and the soil calculator keep their own place and leave the host's
// running command alone.
template <class T>
void ShowWhereItStands(forms::PaletteRows& rows, const QString& button) {
    rows.Custom(button, [](QWidget*) { forms::ShowInItsOwnPlace(forms::Forms().Get<T>()); });
}

}  // namespace

void AddCivilPaletteRows(forms::PaletteRows& rows) {
    // "토목 "
    rows.Beside<frm가시설>(QStringLiteral("Cmd가시설"));
    ShowWhereItStands<Frm물성치>(rows, QStringLiteral("Cmd물성치"));
    ShowWhereItStands<Frm강재료표>(rows, QStringLiteral("Cmd강재료표"));
    rows.Beside<Frm터널단면>(QStringLiteral("Cmd터널단면"));
    rows.Beside<Frm층따기>(QStringLiteral("Cmd층따기"));
    rows.Beside<Frm슈좌표>(QStringLiteral("Cmd슈좌표"));
    rows.Beside<Frm홍수횡단>(QStringLiteral("Cmd홍수횡단"));
}

}  // namespace civil
