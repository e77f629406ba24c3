#include "geometry/Frm면적.h"

#include "forms/FormControls.h"
#include "geometry/CompanionHandOver.h"
#include "geometry/GeometryActions.h"
#include "host/CompanionChannel.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace geometry {

Frm면적::Frm면적() : forms::ToolForm(QStringLiteral("Frm면적")) {
    setGeometryTwips({0, 0, 4500, 5400});
    MakeTitleStrip(QStringLiteral("적면"));
    setCancelHides(true);
    Frame글자표시 =
        forms::MakeFrame(this, QStringLiteral("Frame글자표시"), QStringLiteral("글자표시 옵션"), {360, 60, 3960, 2130});
    Lbl글자크기 = forms::MakeLabel(Frame글자표시, QStringLiteral("Lbl글자크기"), QStringLiteral("글자 크기"),
                                   {120, 330, 1200, 270});
    Txt글자크기 = forms::MakeTextBox(Frame글자표시, QStringLiteral("Txt글자크기"), QString(), {1380, 300, 2430, 300});
    Lbl자리수 = forms::MakeLabel(Frame글자표시, QStringLiteral("Lbl자리수"), QStringLiteral("결과값 자리수"),
                                 {120, 660, 1200, 270});
    Cbo자리수 =
        forms::MakeComboBox(Frame글자표시, QStringLiteral("Cbo자리수"),
                            host::DecimalPlacePatterns(),
                            {1380, 630, 2430, 300});
    Cbo자리수->setEditable(false);
    Cbo자리수->setCurrentIndex(-1);
    Cbo자리수->setToolTip(QStringLiteral(" 결과값의 소수점 자리수를 선택하시오 "));
    Lbl머리글 =
        forms::MakeLabel(Frame글자표시, QStringLiteral("Lbl머리글"), QStringLiteral("머리글"), {120, 990, 1200, 270});
    Txt머리글 = forms::MakeTextBox(Frame글자표시, QStringLiteral("Txt머리글"), QString(), {1380, 960, 2430, 300});
    Txt머리글->setToolTip(QStringLiteral(" 결과값의 머리글이 필요하면 입력하시오 "));
    Lbl꼬리글 =
        forms::MakeLabel(Frame글자표시, QStringLiteral("Lbl꼬리글"), QStringLiteral("꼬리글"), {120, 1320, 1200, 270});
    Txt꼬리글 = forms::MakeTextBox(Frame글자표시, QStringLiteral("Txt꼬리글"), QString(), {1380, 1290, 2430, 300});
    Txt꼬리글->setToolTip(QStringLiteral(" 결과값의 꼬리글이 필요하면 입력하시오 "));
    Chk단위환산 = forms::MakeCheck(Frame글자표시, QStringLiteral("Chk단위환산"),
                                   QStringLiteral("면적의 결과값을 mm에서 m로단위로 환산"), {120, 1680, 3750, 300});
    Chk단위환산->setToolTip(QStringLiteral(" 1000000 으로 결과값을 나누어서 표시 "));
    MakeCmd확인(QStringLiteral("면적선택"), {360, 2310, 1920, 390});
    MakeCmd취소({2400, 2310, 1920, 390});
    MakePic도움말({360, 2820, 3960, 2460},
                  {QStringLiteral("도움말"), QStringLiteral("폐도형의 내부를 선택하여"),
                   QStringLiteral("면적을 표시함"), QStringLiteral("사용법"), QStringLiteral("1. 글자표시 옵션 입력"),
                   QStringLiteral("2. 면적선택 버튼 클릭"), QStringLiteral("3. 폐도형 내부 선택"),
                   QStringLiteral("4. 글자 위치 선택")});
}

void Frm면적::Form_Load() {
    if (Txt글자크기->text().isEmpty())
        Txt글자크기->setText(host::FormatByPattern(host::DrawingScale() * 2.5, QStringLiteral("0.###")));
    if (Cbo자리수->currentIndex() < 0) Cbo자리수->setCurrentIndex(2);
}

void Frm면적::Cmd확인_Click() {
    SendHandOver(
        this,
        {.call = QStringLiteral("(AcadQtb_Aa)"),
         .options = {.switchesTimer = true, .loadsFirst = true},
         .check =
             [this] {
                 if (!Txt글자크기->text().isEmpty()) return true;
                 return RefuseInput(QStringLiteral("글자크기을 입력하시오.    "), QStringLiteral("글자크기 입력오류"));
             },
         .writes =
             [this] {
                 host::SetHostVariable(QStringLiteral("UserR1"), host::ParseLeadingNumber(Txt글자크기->text()));
                 host::SetHostVariable(QStringLiteral("UserR2"), static_cast<std::int16_t>(Cbo자리수->currentIndex()));
                 host::SetHostVariable(QStringLiteral("UserR3"),
                                       static_cast<std::int16_t>(Chk단위환산->isChecked() ? 1 : 0));
                 host::SetHostVariable(QStringLiteral("UserS1"), Txt머리글->text());
                 host::SetHostVariable(QStringLiteral("UserS2"), Txt꼬리글->text());
             }});
}

}  // namespace geometry
