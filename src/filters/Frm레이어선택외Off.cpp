/*
 * Sets up the window that turns off all other layers, on LayerForm, with a select button and help
 * lines. SwitchOtherLayersOffAction is the action its button runs.
 */
#include "filters/Frm레이어선택외Off.h"

#include "filters/LayerSwitching.h"

namespace filters {

Frm레이어선택외Off::Frm레이어선택외Off()
    : LayerForm(QStringLiteral("Frm레이어선택외Off"), QStringLiteral("기끄외택선"), QStringLiteral("객체선택"),
                {QStringLiteral("도움말"), QStringLiteral("선택된 객체의 레이어 외의"),
                 QStringLiteral("모든 레이어를 꺼(Off)줍니다"), QStringLiteral("사용법"),
                 QStringLiteral("1. 확인버튼 클릭"), QStringLiteral("2. Off 시키지 않을 레이어의"),
                 QStringLiteral("객체만을 선택합니다.")},
                &SwitchOtherLayersOffAction) {}

}  // namespace filters
