#include "geometry/frm선분할.h"

#include "forms/FormControls.h"
#include "geometry/DividingLines.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/entities/Line.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace geometry {

frm선분할::frm선분할() : forms::ToolForm(QStringLiteral("frm선분할")) {
    setGeometryTwips({0, 0, 2700, 5100});
    MakeTitleStrip(QStringLiteral("할분선"));
    setCancelHides(true);

    Frame분할 =
        forms::MakeFrame(this, QStringLiteral("Frame분할"), QStringLiteral("분할 갯수 입력"), {360, 60, 2160, 780});
    Lbl분할수 =
        forms::MakeLabel(Frame분할, QStringLiteral("Lbl분할수"), QStringLiteral("분할갯수"), {120, 360, 900, 270});
    Txt분할수 = forms::MakeTextBox(Frame분할, QStringLiteral("Txt분할수"), QStringLiteral("2"), {1080, 330, 960, 300});

    MakeCmd확인(QStringLiteral("선 선택"), {360, 960, 1020, 390});
    MakeCmd취소({1500, 960, 1020, 390});
    MakePic도움말({360, 1470, 2160, 3510},
                  {QStringLiteral("도움말"), QStringLiteral("두 선 사이를 갯수만큼 분할"), QStringLiteral("사용법"),
                   QStringLiteral("1. 분할갯수 입력"), QStringLiteral("2. 선 선택 버튼 클릭"),
                   QStringLiteral("3. 캐드화면에서 분할을 "), QStringLiteral("원하는 두선 선택"),
                   QStringLiteral("주의사항"), QStringLiteral("LINE 만 적용")});
}

void frm선분할::Cmd확인_Click() {
    const auto check = [this] {
        if (!Txt분할수->text().isEmpty()) return true;
        return RefuseInput(QStringLiteral("분할갯수을 입력하시오.    "), QStringLiteral("분할갯수 입력오류"));
    };
    forms::ActionOptions options;
    options.suspendsSnaps = true;
    // Fewer than two lines leave the picked set; a failure takes it away.
    options.keptOnSuccess = {host::ScratchSetName};
    RunGeometryAction(
        this, check,
        [this] {
            HostToFrontTwice();
            const auto set = host::SelectOnScreenInto(host::ScratchSetName, {0}, {QStringLiteral("LINE")});
            // Fewer than two lines: nothing to divide; the set stays for the next run to delete.
            if (set->Count() < 2) return;
            const auto first = cad::entityAs<cad::Line>(set->Item(0));
            const auto second = cad::entityAs<cad::Line>(set->Item(1));
            const double n = host::ParseLeadingNumber(Txt분할수->text());
            cad::Block& model = *host::Doc().ModelSpace();
            for (const auto& [from, to] :
                 DividingLines(first->StartPoint(), first->EndPoint(), second->StartPoint(), second->EndPoint(), n))
                model.AddLine(from, to)->Update();
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
        },
        options);
}

}  // namespace geometry
