/*
 * The arc length window asks for a reference arc or circle, then two directions from its centre.
 * It shows the radius times the span between them, formatted with the picture chosen in the
 * decimal-places box. The highlight is cleared again after the action.
 */
#include "geometry/FrmArc길이.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "geometry/ArcTools.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Arc.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace geometry {

FrmArc길이::FrmArc길이() : forms::ToolForm(QStringLiteral("FrmArc길이")) {
    setGeometryTwips({0, 0, 2850, 4650});
    MakeTitleStrip(QStringLiteral("이길crA"));

    Frame자리수 = forms::MakeFrame(this, QStringLiteral("Frame자리수"), QStringLiteral("결과값 소숫점 길이"),
                                   {360, 60, 2310, 780});
    Lbl정확도 =
        forms::MakeLabel(Frame자리수, QStringLiteral("Lbl정확도"), QStringLiteral("정확도"), {120, 360, 750, 270});
    Cbo자리수 = forms::MakeComboBox(Frame자리수, QStringLiteral("Cbo자리수"),
                                    host::DecimalPlacePatterns(QStringLiteral("#,###")),
                                    {900, 330, 1290, 300});
    // No item is chosen at first, so the box can show its placeholder text; Form_Load picks the
    // first pattern if still nothing is chosen.
    Cbo자리수->setCurrentIndex(-1);
    Cbo자리수->setEditText(QStringLiteral("자리수"));

    MakeCmd확인(QStringLiteral("원호 선택"), {360, 960, 1095, 390});
    MakeCmd취소({1575, 960, 1095, 390});
    MakePic도움말({360, 1470, 2310, 3060},
                  {QStringLiteral("도움말"), QStringLiteral("원호상의 특정길이 구함"), QStringLiteral("사용법"),
                   QStringLiteral("1. 글자크기 입력"), QStringLiteral("2. 원호 선택 버튼 클릭"),
                   QStringLiteral("3. 길이를 알고 싶은"), QStringLiteral("원호상의 두점 클릭")});
}

void FrmArc길이::Form_Load() {
    if (Cbo자리수->currentIndex() < 0) Cbo자리수->setCurrentIndex(0);
}

void FrmArc길이::Cmd확인_Click() {
    cad::EntityPtr reference;
    bool began = false;
    forms::ActionOptions options;
    options.hostToFront = 0;
    options.rereadsDocument = false;
    options.selectionSets = {};
    RunGeometryAction(
        this, [&began] { return began = true; },
        [&] {
            // Passing true rereads the document on every pick pass. A null result means the pick
            // was ended or failed, and the action stops here.
            reference = PickReferenceArc({QStringLiteral("Center"), QStringLiteral("Radius")}, true);
            if (!reference) return;
            const cad::Point3 centre = reference->Property(QStringLiteral("Center")).toPoint();
            const double radius = reference->Property(QStringLiteral("Radius")).toDouble();
            cad::Utility& utility = *host::Doc().Utility();
            double first = 0, second = 0;
            // Cancelling or failing either angle prompt ends the action without a message. Only a
            // host that is gone propagates.
            try {
                first = utility.GetAngle(centre, QStringLiteral("원호상의 첫번째 점을 선택하세요 : "));
                second = utility.GetAngle(centre, QStringLiteral("원호상의 다른 한점을 선택하세요 :"));
            } catch (const cad::Error& error) {
                if (error.kind() == cad::ErrorKind::HostGone) throw;
                return;
            }
            const auto arc = cad::entityAs<cad::Arc>(reference);
            // The length is narrowed to float before formatting. Example: radius 10 and a span of
            // π/2 give about 15.708.
            const float length =
                static_cast<float>(radius * ArcSpan(first, second, arc != nullptr, arc ? arc->StartAngle() : 0.0));
            reference->Highlight(false);
            ui::MsgBox({.text = host::FormatByPattern(length, Cbo자리수->currentText()),
                        .title = QStringLiteral("원호의 길이"),
                        .buttons = ui::Buttons::OK});
        },
        options);
    if (!began) return;
    // Runs whether or not the measure finished. When an angle prompt ended early the reference is
    // still highlighted, so it is cleared here.
    forms::RunQuietly([&reference] {
        if (reference) reference->Highlight(false);
        host::BringHostToFront();
    });
}

}  // namespace geometry
