/*
 * Builds the text-only filter window and gives FilterForm its hooks. The filter pairs come from
 * TextFilter and the pick from SelectTextsOnScreen. Two follow-ups are gated by Chk창으로: after a
 * pick the picked set is listed in the text window, and after a delete that list is brought to the
 * front. The constructor lays out the help first, then the output-options frame holding the
 * checkbox and its two explanatory labels.
 */
#include "filters/Frm필터Text.h"

#include "filters/TextListing.h"
#include "forms/FormControls.h"
#include "host/SelectionHelpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace filters {

Frm필터Text::Frm필터Text() : FilterForm(QStringLiteral("Frm필터Text"), QStringLiteral("택선만자글")) {
    QStringList help{QStringLiteral("도움말"),           QStringLiteral("글자(TEXT, MTEXT)만"),
                     QStringLiteral("선택합니다."),      QStringLiteral("사용법"),
                     QStringLiteral("1. 확인버튼 클릭"), QStringLiteral("2. 캐드화면내에서 범위선택"),
                     QStringLiteral("3. 글자만 선택됨")};
    // These lines are appended before HelpHeight reads help.size(), so the help area is sized for
    // them too.
    help << HandOverLines(4, QStringLiteral("글자"));
    Frame출력옵션 = BuildInputFirst(QStringLiteral("Frame출력옵션"), QStringLiteral("출력옵션"), 1110, help,
                                    HelpHeight(help.size()));
    Chk창으로 = forms::MakeCheck(Frame출력옵션, QStringLiteral("Chk창으로"), QStringLiteral("결과를 TEXT 창으로"),
                                 {120, 270, 2520, 270});
    Lbl옵션설명1 = forms::MakeLabel(Frame출력옵션, QStringLiteral("Lbl옵션설명1"),
                                    QStringLiteral("(엑셀 또는 워드에 복사,"), {360, 570, 2340, 240});
    Lbl옵션설명2 = forms::MakeLabel(Frame출력옵션, QStringLiteral("Lbl옵션설명2"),
                                    QStringLiteral("붙여넣기 할때 편리)"), {360, 810, 2340, 240});
}

FilterPairs Frm필터Text::Filter() const { return TextFilter(); }

cad::SelectionSetPtr Frm필터Text::Pick() { return host::SelectTextsOnScreen(); }

void Frm필터Text::UsePicked(cad::Document& doc, cad::SelectionSet& set) {
    if (Chk창으로->isChecked()) ListTextsInTextWindow(doc, set);
}

void Frm필터Text::AfterDelete() {
    if (Chk창으로->isChecked()) BringTextListToFront();
}

}  // namespace filters
