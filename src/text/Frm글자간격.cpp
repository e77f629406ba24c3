/*
 * Rewrites picked texts that hold a length into spacing notation, using the spacing typed or
 * chosen in the combo box. It can then hand the rewritten texts to Frm글자분할 to be split at "=". The
 * constructor lays out the window. Cmd확인_Click builds a SelectionAction in three stages: check
 * refuses a spacing that is not above zero, select keeps the picked set for later, and finish
 * rewrites each text and passes the changed ones on.
 */
#include "text/Frm글자간격.h"

#include "forms/FormControls.h"
#include "forms/ToolForms.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/Frm글자분할.h"
#include "text/SpacingNotation.h"
#include "text/TextActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <vector>

namespace text {

Frm글자간격::Frm글자간격() : forms::ToolForm(QStringLiteral("Frm글자간격")) {
    setGeometryTwips({0, 0, 2700, 8280});
    MakeTitleStrip(QStringLiteral("할분격간"));

    Lbl분할간격 =
        forms::MakeLabel(this, QStringLiteral("Lbl분할간격"), QStringLiteral("분할간격"), {360, 150, 855, 255});
    Cbo간격 = forms::MakeComboBox(this, QStringLiteral("Cbo간격"),
                                  {QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                                   QStringLiteral("125"), QStringLiteral("150"), QStringLiteral("200"),
                                   QStringLiteral("250"), QStringLiteral("300")},
                                  {1260, 105, 1260, 315});
    // Index 3 of the list makes "125" the default. The box stays editable, so any other number can
    // be typed.
    Cbo간격->setCurrentIndex(3);
    Cbo간격->setToolTip(QStringLiteral(" 창에 직접 숫자 입력 가능"));

    Frame옵션 = forms::MakeFrame(this, QStringLiteral("Frame옵션"), QStringLiteral("옵  션"), {360, 540, 2160, 600});
    Chk두줄로 =
        forms::MakeCheck(Frame옵션, QStringLiteral("Chk두줄로"), QStringLiteral("두줄로 쓰기"), {120, 255, 1920, 255});

    MakeCmd확인(QStringLiteral("숫자선택"), {360, 1260, 1035, 375});
    MakeCmd취소({1485, 1260, 1035, 375});
    MakePic도움말({360, 1770, 2160, 6300},
                  {QStringLiteral("도움말"), QStringLiteral("선택하여지는 숫자의 형태는"),
                   QStringLiteral("▷ 1000 or 1,000"), QStringLiteral("▷ =1000 or =1,000"),
                   QStringLiteral("▷ 2@500=1,000"), QStringLiteral("위의 모든 경우에 작동됩니다"),
                   QStringLiteral("그림과 같이 바꾸어 줍니다."), QStringLiteral("이때, 분할간격은 500 이었"),
                   QStringLiteral("습니다."), QStringLiteral("사용법"), QStringLiteral("1. 분할간격을 선택 또는,"),
                   QStringLiteral("타이핑 하시오."), QStringLiteral("2. 등호를 중심으로 위아래"),
                   QStringLiteral("두줄로 쓰려면 체크"), QStringLiteral("3. 숫자선택버튼을 누르시오"),
                   QStringLiteral("4. 캐드화면의 숫자 선택"), QStringLiteral("주의사항"),
                   QStringLiteral("m 단위를 소숫점으로 표현"), QStringLiteral("한 숫자는 처리 안됨")});

    // Enter in the combo box's edit line runs the same action as the OK button.
    forms::EnterRunsAction(Cbo간격->lineEdit(), *this);
}

void Frm글자간격::Cmd확인_Click() {
    const QString spacing = Cbo간격->currentText();
    std::vector<cad::EntityPtr> rewritten;
    forms::SelectionAction action;
    // The spacing is read once, before the check, and the lambdas capture it by reference. They
    // all run inside RunTextAction while this local still lives.
    action.check = [&spacing] {
        if (host::ParseLeadingNumber(spacing) > 0) return true;
        return RefuseInput(QStringLiteral("  분할간격을 0보다 큰 숫자로 입력하시오.  "),
                           QStringLiteral("분할간격 입력오류"));
    };
    cad::SelectionSetPtr picked;
    // The picked set is kept in `picked` for finish to walk. The action itself is handed an empty
    // set pointer.
    action.select = [&picked] {
        picked = host::SelectTextsOnScreen();
        return cad::SelectionSetPtr();
    };
    action.finish = [&] {
        const int count = picked->Count();
        for (int i = 0; i < count; ++i) {
            const cad::EntityPtr text = picked->Item(i);
            // A length in metres stays as it is: its notation would be wrong.
            const auto notation = SpacingNotationFor(host::TextStringOf(text), spacing);
            // A text that SpacingNotationFor cannot rewrite is left unchanged and is not passed on
            // to the split.
            if (!notation) continue;
            host::SetTextStringOf(text, *notation);
            text->Update();
            rewritten.push_back(text);
        }
        // The split is asked for only when the box is checked and at least one text changed. It
        // receives the texts in set order.
        if (Chk두줄로->isChecked() && !rewritten.empty()) forms::Forms().Get<Frm글자분할>().글자분할(rewritten);
    };
    RunTextAction(this, std::move(action), 2);
}

}  // namespace text
