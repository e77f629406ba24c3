#include "geometry/frm선두께.h"

#include "forms/FormControls.h"
#include "geometry/CompanionHandOver.h"
#include "geometry/GeometryActions.h"
#include "host/CompanionChannel.h"
#include "host/NumberText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace geometry {

frm선두께::frm선두께() : forms::ToolForm(QStringLiteral("frm선두께")) {
    setGeometryTwips({0, 0, 2700, 4350});
    MakeTitleStrip(QStringLiteral("께두선"));
    Frame선두께 =
        forms::MakeFrame(this, QStringLiteral("Frame선두께"), QStringLiteral("선두께 입력"), {360, 60, 2160, 780});
    Lbl선두께 =
        forms::MakeLabel(Frame선두께, QStringLiteral("Lbl선두께"), QStringLiteral("선 두 께"), {120, 360, 900, 270});
    Txt선두께 =
        forms::MakeTextBox(Frame선두께, QStringLiteral("Txt선두께"), QStringLiteral("0"), {1080, 330, 960, 300});
    MakeCmd확인(QStringLiteral("선 선택"), {360, 960, 1020, 390});
    MakeCmd취소({1500, 960, 1020, 390});
    MakePic도움말({360, 1470, 2160, 2700},
                  {QStringLiteral("도움말"), QStringLiteral("여러개의 폴리선, 선, 호의"),
                   QStringLiteral("두께를 한번에 바꿈"), QStringLiteral("사용법"), QStringLiteral("1. 선두께 입력"),
                   QStringLiteral("2. 선 선택 버튼 클릭"), QStringLiteral("3. 캐드화면에서 선 선택")});
}

void frm선두께::Cmd확인_Click() {
    SendHandOver(
        this,
        {.call = QStringLiteral("(AcadQtb_PW)"),
         .options = {.loadsFirst = true},
         .check =
             [this] {
                 if (!Txt선두께->text().isEmpty()) return true;
                 return RefuseInput(QStringLiteral("선두께를 입력하시오.    "), QStringLiteral("선두께 입력오류"));
             },
         .writes =
             [this] { host::SetHostVariable(QStringLiteral("UserR1"), host::ParseLeadingNumber(Txt선두께->text())); }});
}

}  // namespace geometry
