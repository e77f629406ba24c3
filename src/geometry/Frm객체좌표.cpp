#include "geometry/Frm객체좌표.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"
#include "geometry/GeometryActions.h"
#include "host/ExcelRule.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace geometry {

namespace {

void Message(const QString& text) {
    if (auto* palette = forms::Palette()) palette->SetMessage(text);
}

}  // namespace

Frm객체좌표::Frm객체좌표() : forms::ToolForm(QStringLiteral("Frm객체좌표")) {
    setGeometryTwips({0, 0, 3300, 6450});
    MakeTitleStrip(QStringLiteral("표좌체객"));
    setCancelHides(true);

    Frame종류 =
        forms::MakeFrame(this, QStringLiteral("Frame종류"), QStringLiteral("선택객체 종류"), {360, 60, 2760, 1170});
    OptText =
        forms::MakeOption(Frame종류, QStringLiteral("OptText"), QStringLiteral("Text"), {150, 270, 2400, 270}, true);
    OptPoint = forms::MakeOption(Frame종류, QStringLiteral("OptPoint"), QStringLiteral("Point"), {150, 540, 2400, 270});
    OptPline =
        forms::MakeOption(Frame종류, QStringLiteral("OptPline"), QStringLiteral("PolyLine"), {150, 810, 2400, 270});

    Frame실행전 =
        forms::MakeFrame(this, QStringLiteral("Frame실행전"), QStringLiteral("실행하기 전에"), {360, 1290, 2760, 1140});
    Lbl실행전 = forms::MakeLabel(Frame실행전, QStringLiteral("Lbl실행전"),
                                 QStringLiteral("엑셀을 활성화 시키고\n글자가 쓰여질 Cell을 한 곳\n선택해 주십시오."),
                                 {150, 270, 2500, 800});

    MakeCmd확인(QStringLiteral("확인"), {360, 2520, 1320, 390});
    MakeCmd취소({1800, 2520, 1320, 390});
    Cmd선작성 = MakeButton(QStringLiteral("Cmd선작성"), QStringLiteral("엑셀좌표로 폴리선 작성"),
                           {360, 2970, 2760, 390}, [this] { Cmd선작성_Click(); });
    Cmd선작성->setToolTip(QStringLiteral(" 좌표의 데이터가 시작되는 엑셀의 첫칸을 선택하시오.  "));
    MakePic도움말({360, 3480, 2760, 2850},
                  {QStringLiteral("도움말"), QStringLiteral("선택한 객체들의"), QStringLiteral("X, Y, Z 좌표를"),
                   QStringLiteral("엑셀에 한번에 기록함"), QStringLiteral("사용법"),
                   QStringLiteral("1. 객체 종류 선택"), QStringLiteral("2. 엑셀의 시작 Cell 선택"),
                   QStringLiteral("3. 확인버튼 클릭"), QStringLiteral("4. 캐드화면에서 객체 선택")});
}

ExportKind Frm객체좌표::Kind() const {
    if (OptPoint->isChecked()) return ExportKind::Points;
    if (OptPline->isChecked()) return ExportKind::Polylines;
    return ExportKind::Texts;
}

void Frm객체좌표::Cmd확인_Click() {
    // An empty pick leaves its set; a failure takes it away.
    forms::ActionOptions options;
    options.keptOnSuccess = {host::ScratchSetName};
    RunGeometryAction(
        this, {}, [this] { Export(); }, options);
}

void Frm객체좌표::Export() {
    const ExportKind kind = Kind();
    const cad::SelectionSetPtr picked = kind == ExportKind::Texts    ? host::SelectTextsOnScreen()
                                        : kind == ExportKind::Points ? host::SelectPointsOnScreen()
                                                                     : host::SelectPolylinesOnScreen();
    const int count = picked->Count();
    if (count == 0) return;  // the set stays, as an empty pick leaves it
    const auto sheet = host::ConnectToExcel();
    if (sheet) {
        std::vector<cad::EntityPtr> objects;
        objects.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) objects.push_back(picked->Item(i));
        forms::ProgressStrip strip(count);
        desktop::current().AppActivate(sheet->Caption());
        desktop::current().AppActivate(sheet->Caption());
        WriteCoordinateTable(*sheet, kind, host::Doc().Name(), objects, [&strip] { strip.Step(); });
    }
    host::DeleteSelectionSetIfExists(host::ScratchSetName);
}

void Frm객체좌표::Cmd선작성_Click() {
    bool began = false;
    const auto check = [&began] { return began = true; };
    forms::ActionOptions options;
    options.selectionSets = {};
    RunGeometryAction(
        this, check, [this] { DrawFromSheet(); }, options);
    if (began) forms::RunQuietly([] { HostToFrontTwice(); });
}

void Frm객체좌표::DrawFromSheet() {
    const auto sheet = host::ConnectToExcel();
    if (!sheet) return;
    HostToFrontTwice();
    cad::Document& doc = host::Doc();
    cad::Point3 base;
    try {
        base = doc.Utility()->GetPoint(QStringLiteral("선을 그릴 곳을 지정하시오."));
    } catch (const cad::Error&) {
        return;
    }
    forms::SnapGuard snaps(host::AcadDoc());
    const excel::Range first = sheet->ActiveCell();
    const int rows = CountFilledRows(first);
    if (rows == 1) {
        // A polyline needs two vertices; one row draws nothing.
        Message(QStringLiteral("엑셀의 좌표가 한 점뿐이라 폴리선을 그리지 않았습니다."));
    } else if (rows > 1) {
        forms::ProgressStrip strip(rows);
        const std::vector<double> xy = PolylineVerticesFrom(first, rows, base, [&strip] { strip.Step(); });
        doc.ModelSpace()->AddLightWeightPolyline(xy)->Update();
    }
    snaps.Restore();
}

}  // namespace geometry
