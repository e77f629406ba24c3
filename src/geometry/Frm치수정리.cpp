#include "geometry/Frm치수정리.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "geometry/DimensionTidying.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/Utility.h"

namespace geometry {

Frm치수정리::Frm치수정리() : forms::ToolForm(QStringLiteral("Frm치수정리")) {
    setGeometryTwips({0, 0, 2700, 4350});
    MakeTitleStrip(QStringLiteral("리정수치"));

    MakeCmd확인(QStringLiteral("치수선택"), {360, 120, 1020, 390});
    MakeCmd취소({1500, 120, 1020, 390});
    MakePic도움말({360, 630, 2160, 3600},
                  {QStringLiteral("도움말"), QStringLiteral("치수보조선의 길이를"),
                   QStringLiteral("지정 높이로 정리합니다."), QStringLiteral("사용법"),
                   QStringLiteral("1. 치수선택버튼 클릭"), QStringLiteral("2. 치수 보조선들 선택"),
                   QStringLiteral("3. 치수보조선이 위치할"), QStringLiteral("한 점을 Pick")});
}

void Frm치수정리::Cmd확인_Click() {
    bool began = false;
    // An empty pick leaves the picked set for the next selection to delete; a failure, and a pick
    // that ends the action, take it away.
    forms::ActionOptions options;
    options.keptOnSuccess = {host::ScratchSetName};
    RunGeometryAction(
        this, [&began] { return began = true; },
        [] {
            cad::SelectionSetPtr set;
            try {
                set = host::SelectOnScreenInto(
                    host::ScratchSetName, {-4, 0, -4},
                    {QStringLiteral("<OR"), QStringLiteral("Dimension"), QStringLiteral("OR>")});
            } catch (const cad::Error& error) {
                if (error.kind() == cad::ErrorKind::HostGone) throw;
                host::DeleteSelectionSetIfExists(host::ScratchSetName);
                return;
            }
            const int count = set->Count();
            if (count < 1) return;
            cad::Point3 target;
            try {
                target = host::Doc().Utility()->GetPoint(QStringLiteral("치수선을 정렬할 위치를 선택하시오. :"));
            } catch (const cad::Error& error) {
                if (error.kind() == cad::ErrorKind::HostGone) throw;
                host::DeleteSelectionSetIfExists(host::ScratchSetName);
                return;
            }
            int tidied = 0;
            for (int i = 0; i < count; ++i)
                if (TidyDimension(set->Item(i), target)) ++tidied;
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
            if (auto* palette = forms::Palette())
                palette->SetMessage(QStringLiteral("치수 %1개 정리, %2개 그대로").arg(tidied).arg(count - tidied));
        },
        options);
    if (began) forms::RunQuietly([] { host::BringHostToFront(); });
}

}  // namespace geometry
