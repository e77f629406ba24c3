#include "geometry/Frm원크기.h"

#include "forms/FormControls.h"
#include "geometry/GeometryActions.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/entities/Circle.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace geometry {

Frm원크기::Frm원크기() : forms::ToolForm(QStringLiteral("Frm원크기")) {
    setGeometryTwips({0, 0, 2850, 5100});
    MakeTitleStrip(QStringLiteral("기크원"));
    setCancelHides(true);

    Frame제원 = forms::MakeFrame(this, QStringLiteral("Frame제원"), QStringLiteral("원의 제원"), {360, 60, 2310, 1020});
    Lbl원크기 = forms::MakeLabel(Frame제원, QStringLiteral("Lbl원크기"), QStringLiteral("변경하고자 하는 반지름"),
                                 {120, 300, 2100, 270});
    Txt원크기 = forms::MakeTextBox(Frame제원, QStringLiteral("Txt원크기"), QString(), {120, 600, 2070, 300});

    MakeCmd확인(QStringLiteral("원 선택"), {360, 1200, 1095, 390});
    MakeCmd취소({1575, 1200, 1095, 390});
    MakePic도움말({360, 1710, 2310, 3270},
                  {QStringLiteral("도움말"), QStringLiteral("원의 크기를 원하는"), QStringLiteral("크기로 일괄적으로"),
                   QStringLiteral("바꾸어 줌"), QStringLiteral("사용법"), QStringLiteral("1. 원의 반지름 입력"),
                   QStringLiteral("2. 원 선택버튼 클릭"), QStringLiteral("3. 캐드화면의 원선택")});
}

void Frm원크기::Form_Load() { host::DefaultTextHeight(Txt원크기, 4); }

void Frm원크기::Cmd확인_Click() {
    forms::SelectionAction action;
    action.check = [this] {
        // A radius of 0 or below would be refused by the host circle by circle.
        if (Txt원크기->text().isEmpty() || !(host::ParseLeadingNumber(Txt원크기->text()) > 0))
            return RefuseInput(QStringLiteral("원의 반지름을 입력하시오.    "), QStringLiteral("원 반지름 입력오류"));
        return true;
    };
    action.select = [] { return host::SelectOnScreenInto(host::ScratchSetName, {0}, {QStringLiteral("CIRCLE")}); };
    action.step = [this](const cad::EntityPtr& entity) {
        if (auto circle = cad::entityAs<cad::Circle>(entity))
            circle->setRadius(host::ParseLeadingNumber(Txt원크기->text()));
    };
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace geometry
