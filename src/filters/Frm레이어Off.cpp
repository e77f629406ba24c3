/*
 * Sets up the layer-off window on LayerForm, with a select button and help lines.
 * SwitchPickedLayersOffAction is the action its button runs.
 */
#include "filters/Frm레이어Off.h"

#include "filters/LayerSwitching.h"

namespace filters {

Frm레이어Off::Frm레이어Off()
    : LayerForm(QStringLiteral("Frm레이어Off"), QStringLiteral("기끄택선"), QStringLiteral("객체선택"),
                {QStringLiteral("도움말"), QStringLiteral("끄고자(Off) 하는 레이어의"),
                 QStringLiteral("객체를 선택하면, 그 객체의"), QStringLiteral("레이어만 꺼집니다."),
                 QStringLiteral("사용법"), QStringLiteral("1. 확인버튼 클릭"),
                 QStringLiteral("2. Off 하고 싶은 객체 선택")},
                &SwitchPickedLayersOffAction) {}

}  // namespace filters
