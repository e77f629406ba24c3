/*
 * Changes the height of picked texts in one of three modes: the typed value, the value times the
 * drawing scale, or based on the old height. The check reads the mode, the parsed leading number
 * of the box and the drawing scale into locals shared with the step. It refuses input that
 * IsHeightInputUsable rejects. The step then computes each height with NewTextHeight.
 */
#include "text/Frm글자크기.h"

#include "forms/FormControls.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "text/TextActions.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace text {

Frm글자크기::Frm글자크기() : forms::ToolForm(QStringLiteral("Frm글자크기")) {
    setGeometryTwips({0, 0, 2700, 6900});
    MakeTitleStrip(QStringLiteral("기크자글"));

    Lbl글자크기 =
        forms::MakeLabel(this, QStringLiteral("Lbl글자크기"), QStringLiteral("글자 크기"), {360, 150, 900, 300});
    Txt글자크기 = forms::MakeTextBox(this, QStringLiteral("Txt글자크기"), QString(), {1260, 120, 1260, 330});

    Frame변경형태 =
        forms::MakeFrame(this, QStringLiteral("Frame변경형태"), QStringLiteral("변경형태"), {360, 600, 2160, 1260});
    Opt글자높이 = forms::MakeOption(Frame변경형태, QStringLiteral("Opt글자높이"), QStringLiteral("글자높이"),
                                    {150, 300, 1900, 270}, true);
    Opt글자높이->setToolTip(QStringLiteral("캐드의 Text Height 값을 의미"));
    Opt스케일높이 = forms::MakeOption(Frame변경형태, QStringLiteral("Opt스케일높이"),
                                      QStringLiteral("도면스케일에 맞춰"), {150, 600, 1900, 270});
    Opt스케일높이->setToolTip(QStringLiteral("Tolvane하단의 도면스케일 × 글자크기 (mm) 로 적용"));
    Opt비율 = forms::MakeOption(Frame변경형태, QStringLiteral("Opt비율"), QStringLiteral("배율로 조정"),
                                {150, 900, 1900, 270});
    Opt비율->setToolTip(QStringLiteral("선택된 글자를 배율에 맞추어서 변경"));

    MakeCmd확인(QStringLiteral("글자선택"), {360, 2010, 1035, 390});
    MakeCmd취소({1485, 2010, 1035, 390});
    MakePic도움말({360, 2580, 2160, 4080},
                  {QStringLiteral("도움말"), QStringLiteral("글자높이를 변경합니다."), QStringLiteral("사용법"),
                   QStringLiteral("1. 글자크기을 입력"), QStringLiteral("2. 변경형태 선택"),
                   QStringLiteral("① 글자높이"), QStringLiteral("② 도면스케일에 맞춰"),
                   QStringLiteral(": Tolvane하단의 현도면"), QStringLiteral("스케일 x 입력된"), QStringLiteral("숫자"),
                   QStringLiteral("③ 배율로 조정"), QStringLiteral(": 입력된 숫자크기"),
                   QStringLiteral("만큼 확대/축소"), QStringLiteral("3. 글자선택버튼 클릭"),
                   QStringLiteral("4. 캐드화면의 글자 선택"), QStringLiteral("(선, 원, 블럭 등과"),
                   QStringLiteral("같이 선택해도 가능)")});

    forms::EnterRunsAction(Txt글자크기, *this);
}

HeightMode Frm글자크기::Mode() const {
    if (Opt글자높이->isChecked()) return HeightMode::Value;
    if (Opt스케일높이->isChecked()) return HeightMode::DrawingScale;
    // Falls through to Ratio when neither of the first two options is checked.
    return HeightMode::Ratio;
}

void Frm글자크기::Cmd확인_Click() {
    HeightMode mode = HeightMode::Value;
    double value = 0;
    double scale = 0;

    forms::SelectionAction action;
    action.check = [&] {
        // A height of 0 or below would be refused by the host text by text; it is refused here
        // before anything is picked.
        const auto refuse = [] {
            return RefuseInput(QStringLiteral("  글자크기를 입력하시오.  "), QStringLiteral("글자크기 입력오류"));
        };
        if (Txt글자크기->text().isEmpty()) return refuse();
        mode = Mode();
        value = host::ParseLeadingNumber(Txt글자크기->text());
        // The scale is read once per run, so every text is sized with the same value.
        scale = host::DrawingScale();
        // An empty box and a rejected height both get the same refusal message.
        return IsHeightInputUsable(mode, value, scale) ? true : refuse();
    };
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& entity) {
        // The old height is read only in Ratio mode; the other modes pass 0.
        const double old = mode == HeightMode::Ratio ? host::HeightOf(entity) : 0.0;
        host::SetHeightOf(entity, NewTextHeight(mode, value, scale, old));
    };
    RunTextAction(this, std::move(action));
}

}  // namespace text
