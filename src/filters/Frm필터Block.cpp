/*
 * Builds the block filter window on FilterForm: a name frame above the help panel, with a combo
 * box that the palette fills. Filter() reads the combo's text at the moment it is called. Choosing
 * the refresh entry empties the list and has the palette's block button run again.
 */
#include "filters/Frm필터Block.h"

#include "forms/FormControls.h"
#include "forms/PaletteAccess.h"
#include "forms/PaletteFillers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace filters {

Frm필터Block::Frm필터Block() : FilterForm(QStringLiteral("Frm필터Block"), QStringLiteral("택선만럭블")) {
    QStringList help{QStringLiteral("도움말"),
                     QStringLiteral("지정한 이름의 블럭만"),
                     QStringLiteral("선택합니다."),
                     QStringLiteral("사용법"),
                     QStringLiteral("1. 블럭이름 지정"),
                     QStringLiteral("2. 확인버튼 클릭"),
                     QStringLiteral("3. 캐드화면내에서 범위선택"),
                     QStringLiteral("4. 블럭만 선택됨")};
    // The 5 is the next step number after the four steps listed above.
    help << HandOverLines(5, QStringLiteral("블럭"));
    Frame블럭이름지정 = BuildInputFirst(QStringLiteral("Frame블럭이름지정"), QStringLiteral("블럭이름지정"), 750, help,
                                        HelpHeight(help.size()));
    Lbl이름 =
        forms::MakeLabel(Frame블럭이름지정, QStringLiteral("Lbl이름"), QStringLiteral("이 름"), {120, 330, 540, 255});
    Cbo블럭이름 = forms::MakeComboBox(Frame블럭이름지정, QStringLiteral("Cbo블럭이름"), {}, {660, 300, 1980, 315});
    // Starts on the all-blocks entry, which BlockFilter turns into the "*" wildcard.
    Cbo블럭이름->setEditText(forms::AllBlocksItem);
    OnNameChosen(Cbo블럭이름, [this] { Cbo블럭이름_Click(); });
}

// The combo's current text goes in unchecked, so typed wildcards reach the host as they are.
FilterPairs Frm필터Block::Filter() const { return BlockFilter(Cbo블럭이름->currentText()); }

void Frm필터Block::Cbo블럭이름_Click() {
    // The palette's filler refills the emptied list and shows this window again at its button.
    forms::RefreshNameList(
        *Cbo블럭이름, forms::BlockRefreshItem,
        [] {
            // Skipped when no palette is open.
            if (forms::PaletteAccess* palette = forms::Palette()) palette->Cmd필터Block_Click();
        },
        false);
}

}  // namespace filters
