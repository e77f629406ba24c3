#include "geometry/FrmArc복사.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/SnapGuard.h"
#include "geometry/ArcTools.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/Utility.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace geometry {

namespace {

const QString CopySet = QStringLiteral("SSET");

bool RefuseWithInformation(const QString& text, const QString& title) {
    ui::MsgBox({.text = text, .title = title, .icon = ui::Icon::Information, .buttons = ui::Buttons::OK});
    return false;
}

}  // namespace

FrmArc복사::FrmArc복사() : forms::ToolForm(QStringLiteral("FrmArc복사")) {
    setGeometryTwips({0, 0, 2850, 5250});
    MakeTitleStrip(QStringLiteral("사복crA"));

    Frame옵션 = forms::MakeFrame(this, QStringLiteral("Frame옵션"), QStringLiteral("옵션"), {360, 60, 2310, 1380});
    Lbl복사거리 =
        forms::MakeLabel(Frame옵션, QStringLiteral("Lbl복사거리"), QStringLiteral("복사 거리"), {120, 330, 900, 270});
    Txt복사거리 =
        forms::MakeTextBox(Frame옵션, QStringLiteral("Txt복사거리"), QStringLiteral("0"), {1080, 300, 1080, 300});
    Lbl복사반복 =
        forms::MakeLabel(Frame옵션, QStringLiteral("Lbl복사반복"), QStringLiteral("복사 반복"), {120, 690, 900, 270});
    Txt복사반복 =
        forms::MakeTextBox(Frame옵션, QStringLiteral("Txt복사반복"), QStringLiteral("1"), {1080, 660, 1080, 300});
    Lbl방향 = forms::MakeLabel(Frame옵션, QStringLiteral("Lbl방향"), QStringLiteral("반시계방향이 (+) 임"),
                               {120, 1020, 2040, 270});

    MakeCmd확인(QStringLiteral("원호 선택"), {360, 1560, 1095, 390});
    MakeCmd취소({1575, 1560, 1095, 390});
    MakePic도움말({360, 2070, 2310, 3060},
                  {QStringLiteral("도움말"), QStringLiteral("원호방향으로 객체를 Copy"), QStringLiteral("사용법"),
                   QStringLiteral("1. 복사 거리 및 횟수 입력"), QStringLiteral("2. 원호 선택 버튼 클릭"),
                   QStringLiteral("3. 기준 원호 선택"), QStringLiteral("4. 복사할 객체 선택")});
}

void FrmArc복사::Cmd확인_Click() {
    double d = 0;
    int n = 0;
    bool began = false;
    const auto check = [&] {
        d = host::ParseLeadingNumber(Txt복사거리->text());
        const double repeat = host::ParseLeadingNumber(Txt복사반복->text());
        if (d == 0)
            return RefuseWithInformation(QStringLiteral("복사거리를 입력하시오.    "),
                                         QStringLiteral("복사거리 입력오류"));
        if (!(repeat >= 0.5) || repeat > 2147483647.0)
            return RefuseWithInformation(QStringLiteral("복사반복횟수를 정확히 입력하시오.    "),
                                         QStringLiteral("반복횟수 입력오류"));
        n = host::RoundHalfEven<std::int32_t>(repeat);
        if (n < 1)
            return RefuseWithInformation(QStringLiteral("복사반복횟수를 정확히 입력하시오.    "),
                                         QStringLiteral("반복횟수 입력오류"));
        return began = true;
    };
    cad::EntityPtr reference;
    forms::ActionOptions options;
    options.hostToFront = 0;
    // The copy set goes at the end however the copying ended, stopped halfway included.
    options.selectionSets = {CopySet};
    RunGeometryAction(
        this, check,
        [&] {
            reference = PickReferenceArc({QStringLiteral("Radius"), QStringLiteral("Center")}, false);
            if (!reference) return;
            const float theta = static_cast<float>(d / reference->Property(QStringLiteral("Radius")).toDouble());
            const cad::Point3 centre = reference->Property(QStringLiteral("Center")).toPoint();
            cad::Document& doc = host::Doc();
            doc.Utility()->Prompt(QStringLiteral("\n복사하고자 하는 객체를 선택하시오."));
            host::DeleteSelectionSetIfExists(CopySet);
            const cad::SelectionSetPtr set = doc.SelectionSets()->Add(CopySet);
            set->SelectOnScreen();
            forms::SnapGuard snaps(host::AcadDoc());
            int copies = 0;
            try {
                const int count = set->Count();
                for (int i = 0; i < count; ++i) {
                    const cad::EntityPtr object = set->Item(i);
                    for (int k = 0; k < n; ++k) {
                        object->Copy();
                        ++copies;
                        object->Rotate(centre, theta);
                        object->Update();
                    }
                }
            } catch (const cad::Error& error) {
                if (error.kind() == cad::ErrorKind::HostGone) throw;
                snaps.Restore();
                forms::ReportFailure(forms::WithFailureLine(
                    QStringLiteral("원호 복사 중단: 복사본 %1개는 남아 있음").arg(copies), std::current_exception()));
                return;
            }
            snaps.Restore();
            host::DeleteSelectionSetIfExists(CopySet);
        },
        options);
    if (!began) return;
    forms::RunQuietly([&reference] {
        if (reference) reference->Highlight(false);
        host::BringHostToFront();
    });
}

}  // namespace geometry
