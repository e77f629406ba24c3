#include "geometry/Frm구름표시.h"

#include "forms/FormControls.h"
#include "geometry/CompanionHandOver.h"

#include <QLabel>

namespace geometry {

Frm구름표시::Frm구름표시() : forms::ToolForm(QStringLiteral("Frm구름표시")) {
    setGeometryTwips({0, 0, 2880, 4050});
    MakeTitleStrip(QStringLiteral("시표름구"));
    setCancelHides(true);
    Lbl주의 = forms::MakeLabel(this, QStringLiteral("Lbl주의"),
                               QStringLiteral("반드시 왼쪽(반시계방향)으로만\n그려야 합니다."), {360, 90, 2400, 540});
    MakeCmd확인(QStringLiteral("확인"), {360, 720, 1020, 390});
    MakeCmd취소({1500, 720, 1020, 390});
    MakePic도움말({360, 1230, 2160, 2700},
                  {QStringLiteral("도움말"), QStringLiteral("구름표시를 해줌"), QStringLiteral("사용법"),
                   QStringLiteral("1. 확인버튼 클릭"), QStringLiteral("2. 캐드화면에서 왼쪽으로"),
                   QStringLiteral("계속 클릭하면서 그림")});
}

void Frm구름표시::Cmd확인_Click() {
    SendHandOver(this, {.call = QStringLiteral("(AcadQtb_Cloud)"), .options = {.snaps = forms::SnapTiming::BeforeAll}});
}

}  // namespace geometry
