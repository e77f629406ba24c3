/*
 * Sets up the all-layers-on window by giving LayerForm the object name, title, button caption and
 * help lines. SwitchAllLayersOnAction is the action its button runs.
 */
#include "filters/Frm레이어AllOn.h"

#include "filters/LayerSwitching.h"

namespace filters {

Frm레이어AllOn::Frm레이어AllOn()
    : LayerForm(QStringLiteral("Frm레이어AllOn"), QStringLiteral("키켜두모"), QStringLiteral("확인"),
                {QStringLiteral("도움말"), QStringLiteral("모든 꺼져(Off)있는 레이어를"),
                 QStringLiteral("켜(On)줍니다."), QStringLiteral("사용법"), QStringLiteral("1. 확인버튼 클릭"),
                 QStringLiteral("2. 레이어가 모두 켜질때까지"), QStringLiteral("기다립니다. 진행사항이"),
                 QStringLiteral("Tolvane 하단에 Progress"), QStringLiteral("Bar 형태로 표시됩니다.")},
                &SwitchAllLayersOnAction) {}

}  // namespace filters
