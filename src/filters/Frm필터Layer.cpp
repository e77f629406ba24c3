/*
 * Builds the layer filter window on FilterForm: a name frame with a combo box of layer names above
 * the help panel. Filter() reads the combo's text. Choosing the refresh entry has the palette's
 * layer button fill the list again.
 */
#include "filters/Frm필터Layer.h"

#include "forms/FormControls.h"
#include "forms/PaletteAccess.h"
#include "forms/PaletteFillers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace filters {

Frm필터Layer::Frm필터Layer() : FilterForm(QStringLiteral("Frm필터Layer"), QStringLiteral("택선어이레정지")) {
    QStringList help{QStringLiteral("도움말"),
                     QStringLiteral("지정한 레이어의 객체만"),
                     QStringLiteral("선택합니다."),
                     QStringLiteral("사용법"),
                     QStringLiteral("1. 레이어 이름 지정"),
                     QStringLiteral("2. 확인버튼 클릭"),
                     QStringLiteral("3. 캐드화면내에서 범위선택"),
                     QStringLiteral("4. 그 레이어의 객체만 선택됨")};
    help << HandOverLines(5, QStringLiteral("객체"));
    Frame레이어이름지정 = BuildInputFirst(QStringLiteral("Frame레이어이름지정"), QStringLiteral("레이어 이름 지정"),
                                          750, help, HelpHeight(help.size()));
    Lbl이름 =
        forms::MakeLabel(Frame레이어이름지정, QStringLiteral("Lbl이름"), QStringLiteral("이 름"), {120, 330, 540, 255});
    // Starts empty and with no default text; the palette's layer filler fills it.
    Cbo레이어 = forms::MakeComboBox(Frame레이어이름지정, QStringLiteral("Cbo레이어"), {}, {660, 300, 1980, 315});
    OnNameChosen(Cbo레이어, [this] { Cbo레이어_Click(); });
}

// An empty combo text gives a layer filter with an empty name.
FilterPairs Frm필터Layer::Filter() const { return LayerFilter(Cbo레이어->currentText()); }

void Frm필터Layer::Cbo레이어_Click() {
    // The palette's filler refills the emptied list and shows this window again at its button.
    forms::RefreshNameList(
        *Cbo레이어, forms::LayerRefreshItem,
        [] {
            // Skipped when no palette is open.
            if (forms::PaletteAccess* palette = forms::Palette()) palette->Cmd필터Layer_Click();
        },
        false);
}

}  // namespace filters
