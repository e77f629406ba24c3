#include "geometry/frm선연결.h"

#include "geometry/CompanionHandOver.h"

namespace geometry {

frm선연결::frm선연결() : forms::ToolForm(QStringLiteral("frm선연결")) {
    setGeometryTwips({0, 0, 2700, 4050});
    MakeTitleStrip(QStringLiteral("결연선"));
    MakeCmd확인(QStringLiteral("확인"), {360, 120, 1020, 390});
    MakeCmd취소({1500, 120, 1020, 390});
    MakePic도움말({360, 630, 2160, 3300},
                  {QStringLiteral("도움말"), QStringLiteral("여러개의 선을 폴리선으로"), QStringLiteral("연결함"),
                   QStringLiteral("사용법"), QStringLiteral("1. 확인버튼 클릭"), QStringLiteral("2. 기준이 되는 선을"),
                   QStringLiteral("먼저 선택"), QStringLiteral("3. 연결할 선들 선택"), QStringLiteral("주의사항"),
                   QStringLiteral("첫번째 선택한 객체와"), QStringLiteral("관계된 선만 연결됨")});
}

void frm선연결::Cmd확인_Click() {
    SendHandOver(this, {.call = QStringLiteral("(AcadQtb_Pj)"), .options = {.loadsFirst = true}});
}

}  // namespace geometry
