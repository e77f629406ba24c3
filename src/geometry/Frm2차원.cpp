/*
 * The flatten window's button runs a selection action. The user picks objects on screen into a
 * freshly recreated scratch set. Each picked entity is flattened by FlattenToZeroZ, with its class
 * name read through the member its release supports. Failures are counted instead of stopping the
 * run, and one report at the end gives the count and the first failure.
 */
#include "geometry/Frm2차원.h"

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "geometry/Flatten.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Document.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"

#include <exception>

namespace geometry {

Frm2차원::Frm2차원() : forms::ToolForm(QStringLiteral("Frm2차원")) {
    setGeometryTwips({0, 0, 2700, 4200});
    MakeTitleStrip(QStringLiteral("원차2"));

    MakeCmd확인(QStringLiteral("확인"), {360, 120, 1020, 390});
    MakeCmd취소({1500, 120, 1020, 390});
    MakePic도움말({360, 630, 2160, 3450},
                  {QStringLiteral("도움말"), QStringLiteral("3차원으로 제작된 도면을"),
                   QStringLiteral("2차원으로 변경"), QStringLiteral("항공측량자료 이용시 편리"),
                   QStringLiteral("사용법"), QStringLiteral("1. 확인버튼 클릭"),
                   QStringLiteral("2. 캐드화면상의 2차원으로"), QStringLiteral("변경하고 싶은 객체선택")});
}

void Frm2차원::Cmd확인_Click() {
    bool began = false;
    QString classMember;
    forms::SelectionAction action;
    // began records that the action got past its check. Only then is the host brought forward
    // again afterwards.
    action.check = [&began] { return began = true; };
    action.select = [&classMember] {
        // Releases below 15 give the class through EntityName and later ones through ObjectName.
        // The choice is made once per run and reused by every step.
        classMember = host::ReleaseNumber() < 15 ? QStringLiteral("EntityName") : QStringLiteral("ObjectName");
        host::DeleteSelectionSetIfExists(host::ScratchSetName);
        const cad::SelectionSetPtr set = host::Doc().SelectionSets()->Add(host::ScratchSetName);
        HostToFrontTwice();
        set->SelectOnScreen();
        return set;
    };
    // Objects the host would not flatten whole are passed over; the user is told how many.
    int passedOver = 0;
    std::exception_ptr firstFailure;
    action.step = [&](const cad::EntityPtr& entity) {
        const QString className =
            classMember == QLatin1String("EntityName") ? entity->EntityName() : entity->ObjectName();
        if (std::exception_ptr failure = FlattenToZeroZ(entity, className)) {
            ++passedOver;
            if (!firstFailure) firstFailure = failure;
        }
    };
    action.finish = [&] {
        if (passedOver > 0)
            forms::ReportFailure(
                forms::WithFailureLine(QStringLiteral("Z 값을 0 으로 하지 못한 객체 %1개").arg(passedOver), firstFailure));
    };
    action.options.updatesEach = false;
    forms::RunSelectionAction(this, std::move(action));
    if (began) forms::RunQuietly([] { HostToFrontTwice(); });
}

}  // namespace geometry
