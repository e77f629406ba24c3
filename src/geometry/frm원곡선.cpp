#include "geometry/frm원곡선.h"

#include "forms/FormControls.h"
#include "geometry/CompanionHandOver.h"
#include "geometry/GeometryActions.h"
#include "host/CompanionChannel.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace geometry {

frm원곡선::frm원곡선() : forms::ToolForm(QStringLiteral("frm원곡선")) {
    setGeometryTwips({0, 0, 2850, 4500});
    MakeTitleStrip(QStringLiteral("선곡원"));
    Frame글자옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame글자옵션"), QStringLiteral("글자 옵션"), {360, 60, 2310, 1140});
    Lbl글자크기 = forms::MakeLabel(Frame글자옵션, QStringLiteral("Lbl글자크기"), QStringLiteral("글자크기"),
                                   {120, 330, 1000, 270});
    Txt글자크기 = forms::MakeTextBox(Frame글자옵션, QStringLiteral("Txt글자크기"), QString(), {1170, 300, 1020, 300});
    Lbl자리수 = forms::MakeLabel(Frame글자옵션, QStringLiteral("Lbl자리수"), QStringLiteral("소수점 단위"),
                                 {120, 690, 1000, 270});
    Cbo자리수 = forms::MakeComboBox(Frame글자옵션, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,###")),
                                    {1170, 660, 1020, 300});
    Cbo자리수->setEditable(false);
    Cbo자리수->setCurrentIndex(-1);
    MakeCmd확인(QStringLiteral("확인"), {360, 1320, 1095, 390});
    MakeCmd취소({1575, 1320, 1095, 390});
    MakePic도움말({360, 1830, 2310, 2550},
                  {QStringLiteral("도움말"), QStringLiteral("원곡선의 제원을 알려줌"), QStringLiteral("(R/IA/TL/CL)"),
                   QStringLiteral("사용법"), QStringLiteral("1. 글자크기, 단위 입력"),
                   QStringLiteral("2. 확인버튼 클릭"), QStringLiteral("3. 캐드화면에서 원호 선택")});
}

void frm원곡선::Form_Load() {
    host::DefaultTextHeight(Txt글자크기);
    if (Cbo자리수->currentIndex() < 0) Cbo자리수->setCurrentIndex(3);
}

void frm원곡선::Cmd확인_Click() {
    SendHandOver(
        this,
        {.call = QStringLiteral("(AcadQtb_TL)"),
         .check =
             [this] {
                 if (!Txt글자크기->text().isEmpty()) return true;
                 return RefuseInput(QStringLiteral("글자크기를 입력하시오.    "), QStringLiteral("글자크기 입력오류"));
             },
         .writes =
             [this] {
                 host::SetHostVariable(QStringLiteral("UserR1"), host::ParseLeadingNumber(Txt글자크기->text()));
                 host::SetHostVariable(QStringLiteral("UserR2"), static_cast<std::int16_t>(Cbo자리수->currentIndex()));
             }});
}

}  // namespace geometry
