#include "geometry/frm좌표값.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/SnapGuard.h"
#include "geometry/GeometryActions.h"
#include "host/ExcelRule.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "host/TextListWindow.h"
#include "host/Topmost.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/Utility.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace geometry {

namespace {

const QString BaseSet = QStringLiteral("기준");
const QString CrossingSet = QStringLiteral("교차");

}  // namespace

frm좌표값::frm좌표값() : forms::ToolForm(QStringLiteral("frm좌표값")) {
    setGeometryTwips({0, 0, 4800, 10500});
    MakeTitleStrip(QStringLiteral("값표좌"));
    setCancelHides(true);

    Frame좌표옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame좌표옵션"), QStringLiteral("좌표 옵션"), {360, 60, 4260, 1680});
    Lbl글자크기 = forms::MakeLabel(Frame좌표옵션, QStringLiteral("Lbl글자크기"), QStringLiteral("글자크기"),
                                   {150, 330, 900, 270});
    Txt글자크기 = forms::MakeTextBox(Frame좌표옵션, QStringLiteral("Txt글자크기"), QString(), {1020, 300, 900, 300});
    Lbl자리수 = forms::MakeLabel(Frame좌표옵션, QStringLiteral("Lbl자리수"), QStringLiteral("소수점 단위"),
                                 {2040, 330, 1100, 270});
    Cbo자리수 =
        forms::MakeComboBox(Frame좌표옵션, QStringLiteral("Cbo자리수"),
                            host::DecimalPlacePatterns(),
                            {3120, 300, 1020, 300});
    Cbo자리수->setCurrentIndex(-1);
    ChkSAP = forms::MakeCheck(Frame좌표옵션, QStringLiteral("ChkSAP"), QStringLiteral("SAP 입력 스타일로"),
                              {150, 690, 3900, 270});
    ChkZ좌표 = forms::MakeCheck(Frame좌표옵션, QStringLiteral("ChkZ좌표"), QStringLiteral("Z 좌표값 표시"),
                                {150, 990, 3900, 270});
    Chk바꾸어서 = forms::MakeCheck(Frame좌표옵션, QStringLiteral("Chk바꾸어서"), QStringLiteral("X, Y 좌표을 바꾸어서"),
                                   {150, 1290, 3900, 270});

    Frame머릿말 =
        forms::MakeFrame(this, QStringLiteral("Frame머릿말"), QStringLiteral("머릿말"), {360, 1800, 4260, 1290});
    LblX = forms::MakeLabel(Frame머릿말, QStringLiteral("LblX"), QStringLiteral("X좌표 앞에 붙일글"),
                            {150, 330, 2100, 270});
    TxtX앞에 =
        forms::MakeTextBox(Frame머릿말, QStringLiteral("TxtX앞에"), QStringLiteral("X:"), {2340, 300, 1800, 300});
    LblY = forms::MakeLabel(Frame머릿말, QStringLiteral("LblY"), QStringLiteral("Y좌표 앞에 붙일글"),
                            {150, 630, 2100, 270});
    TxtY앞에 =
        forms::MakeTextBox(Frame머릿말, QStringLiteral("TxtY앞에"), QStringLiteral("Y:"), {2340, 600, 1800, 300});
    LblZ좌표 = forms::MakeLabel(Frame머릿말, QStringLiteral("LblZ좌표"), QStringLiteral("Z좌표 앞에 붙일글"),
                                {150, 930, 2100, 270});
    TxtZ앞에 =
        forms::MakeTextBox(Frame머릿말, QStringLiteral("TxtZ앞에"), QStringLiteral("Z:"), {2340, 900, 1800, 300});

    Frame출력모드 =
        forms::MakeFrame(this, QStringLiteral("Frame출력모드"), QStringLiteral("출력모드"), {360, 3150, 4260, 1380});
    Opt화면 = forms::MakeOption(Frame출력모드, QStringLiteral("Opt화면"), QStringLiteral("화면에만 좌표 출력"),
                                {150, 300, 3900, 270}, true);
    Opt텍스트창 = forms::MakeOption(Frame출력모드, QStringLiteral("Opt텍스트창"), QStringLiteral("텍스트창으로 표시"),
                                    {150, 570, 3900, 270});
    Opt엑셀 = forms::MakeOption(Frame출력모드, QStringLiteral("Opt엑셀"), QStringLiteral("엑셀에 표시"),
                                {150, 840, 3900, 270});
    Chk화면에 = forms::MakeCheck(Frame출력모드, QStringLiteral("Chk화면에"), QStringLiteral("화면에도 글자표시"),
                                 {450, 1080, 3600, 270});

    Frame선택모드 =
        forms::MakeFrame(this, QStringLiteral("Frame선택모드"), QStringLiteral("선택모드"), {360, 4590, 4260, 900});
    Opt한점씩 = forms::MakeOption(Frame선택모드, QStringLiteral("Opt한점씩"), QStringLiteral("화면에서 한점씩 선택"),
                                  {150, 300, 3900, 270}, true);
    Opt교차점 = forms::MakeOption(Frame선택모드, QStringLiteral("Opt교차점"), QStringLiteral("객체의 교차점 모두 표시"),
                                  {150, 570, 3900, 270});

    Frame글자위치 = forms::MakeFrame(this, QStringLiteral("Frame글자위치"), QStringLiteral("글자위치 이동"),
                                     {360, 5550, 2070, 1020});
    Frame글자위치->setToolTip(QStringLiteral(" 선택한 점에서 쓰여질 글자까지 떨어트릴 거리"));
    LblX이동량 =
        forms::MakeLabel(Frame글자위치, QStringLiteral("LblX이동량"), QStringLiteral("X 이동량"), {120, 330, 900, 270});
    TxtX이동량 =
        forms::MakeTextBox(Frame글자위치, QStringLiteral("TxtX이동량"), QStringLiteral("0"), {1050, 300, 900, 300});
    LblY이동량 =
        forms::MakeLabel(Frame글자위치, QStringLiteral("LblY이동량"), QStringLiteral("Y 이동량"), {120, 660, 900, 270});
    TxtY이동량 =
        forms::MakeTextBox(Frame글자위치, QStringLiteral("TxtY이동량"), QStringLiteral("0"), {1050, 630, 900, 300});

    Frame글자정렬 = forms::MakeFrame(this, QStringLiteral("Frame글자정렬"), QStringLiteral("글자 위치 정렬"),
                                     {2550, 5550, 2070, 1020});
    Frame글자정렬->setToolTip(QStringLiteral(" 글자의 정렬 방식 결정"));
    Opt왼쪽 =
        forms::MakeOption(Frame글자정렬, QStringLiteral("Opt왼쪽"), QStringLiteral("왼쪽"), {120, 330, 900, 270}, true);
    Opt가운데 =
        forms::MakeOption(Frame글자정렬, QStringLiteral("Opt가운데"), QStringLiteral("중앙"), {1050, 330, 900, 270});
    Opt오른쪽 =
        forms::MakeOption(Frame글자정렬, QStringLiteral("Opt오른쪽"), QStringLiteral("오른쪽"), {120, 660, 900, 270});

    MakeCmd확인(QStringLiteral("확인"), {360, 6690, 2070, 390});
    MakeCmd취소({2550, 6690, 2070, 390});
    MakePic도움말({360, 7200, 4260, 3180},
                  {QStringLiteral("도움말"), QStringLiteral("점의 좌표를 쉽게 알려줌"), QStringLiteral("사용법"),
                   QStringLiteral("1. 각종 옵션값 설정"), QStringLiteral("2. 확인버튼 클릭"),
                   QStringLiteral("3. 캐드화면상에서 좌표를"), QStringLiteral("알고자 하는 점을 PICK"),
                   QStringLiteral("4. 교차되는 객체들의"), QStringLiteral("모든점을 알고자 하면"),
                   QStringLiteral("기준이 되는 객체를 먼저"), QStringLiteral("선택하고, 이 객체와 교차"),
                   QStringLiteral("되는 객체를 나중에 선택"), QStringLiteral("5. SAP 스타일이란  "),
                   QStringLiteral("X=0  Y=0  Z=0 형태로 표시")});

    QObject::connect(ChkSAP, &QCheckBox::clicked, this, [this] { ChkSAP_Click(); });
    QObject::connect(ChkZ좌표, &QCheckBox::clicked, this, [this] { ChkZ좌표_Click(); });
    for (QRadioButton* option : {Opt화면, Opt텍스트창, Opt엑셀}) forms::OnChosen(option, [this] { Opt화면_Click(); });
}

void frm좌표값::Form_Load() {
    if (Cbo자리수->currentIndex() < 0) Cbo자리수->setCurrentIndex(3);
    host::DefaultTextHeight(Txt글자크기);
    Opt화면_Click();
    ChkZ좌표_Click();
}

void frm좌표값::ChkSAP_Click() {
    const bool enabled = !ChkSAP->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{LblX, LblY, LblZ좌표, TxtX앞에, TxtY앞에, TxtZ앞에, Chk바꾸어서, ChkZ좌표})
        control->setEnabled(enabled);
}

void frm좌표값::ChkZ좌표_Click() {
    LblZ좌표->setEnabled(ChkZ좌표->isChecked());
    TxtZ앞에->setEnabled(ChkZ좌표->isChecked());
}

void frm좌표값::Opt화면_Click() { Chk화면에->setEnabled(!Opt화면->isChecked()); }

CoordinateStyle frm좌표값::Style() const {
    return {.pattern = Cbo자리수->currentText(),
            .sap = ChkSAP->isChecked(),
            .withZ = ChkZ좌표->isChecked(),
            .swap = Chk바꾸어서->isChecked(),
            .prefixX = TxtX앞에->text(),
            .prefixY = TxtY앞에->text(),
            .prefixZ = TxtZ앞에->text()};
}

void frm좌표값::Cmd확인_Click() {
    forms::ActionOptions options;
    options.selectionSets = Opt교차점->isChecked() ? QStringList{BaseSet, CrossingSet} : QStringList{};
    const auto check = [this] {
        const std::optional<double> height = TextHeightOf(Txt글자크기->text());
        if (!height)
            return RefuseInput(QStringLiteral("글자크기을 입력하시오.     "), QStringLiteral("글자크기 입력오류"));
        height_ = *height;
        return true;
    };
    const auto body = [this] {
        if (Opt교차점->isChecked())
            IntersectionPoints();
        else
            PickPoints();
        if (auto* palette = forms::Palette()) palette->SetProgressVisible(false);
        ShowTextList();
    };
    RunGeometryAction(this, check, body, options);
}

void frm좌표값::PickPoints() {
    for (;;) {
        HostToFrontTwice();
        cad::Point3 v;
        try {
            v = host::Doc().Utility()->GetPoint(QStringLiteral("Pick Point : "));
        } catch (const cad::Error&) {
            // A cancelled or failed pick is the way this loop ends; a failure is told.
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
            return;
        }
        if (!EmitPointCoordinates(v)) return;
    }
}

void frm좌표값::IntersectionPoints() {
    HostToFrontTwice();
    cad::Document& doc = host::Doc();
    host::DeleteSelectionSetIfExists(BaseSet);
    host::DeleteSelectionSetIfExists(CrossingSet);
    const bool prompts = host::ReleaseNumber() >= 15;
    const cad::SelectionSetPtr base = doc.SelectionSets()->Add(BaseSet);
    if (prompts) doc.Utility()->Prompt(QStringLiteral("기준 객체 선택 : "));
    base->SelectOnScreen();
    const cad::SelectionSetPtr crossing = doc.SelectionSets()->Add(CrossingSet);
    if (prompts) doc.Utility()->Prompt(QStringLiteral("교차된 객체 선택 : "));
    crossing->SelectOnScreen();

    forms::PaletteAccess* palette = forms::Palette();
    if (palette) {
        palette->SetProgressWidth(0);
        palette->SetProgressVisible(true);
    }
    const int bases = base->Count();
    const int crossings = crossing->Count();
    for (int b = 0; b < bases; ++b) {
        const cad::EntityPtr baseObject = base->Item(b);
        float w = 0;
        for (int c = 0; c < crossings; ++c) {
            if (palette) {
                w += static_cast<float>(palette->ProgressFrameWidth() / crossings);
                palette->SetProgressWidth(w);
            }
            const std::vector<double> points = crossing->Item(c)->IntersectWith(*baseObject, 0);
            // A pair that does not meet gives no point and is passed over.
            if (points.size() < 3) continue;
            if (!EmitPointCoordinates({points[0], points[1], points[2]})) return;
        }
    }
    host::DeleteSelectionSetIfExists(BaseSet);
    host::DeleteSelectionSetIfExists(CrossingSet);
}

bool frm좌표값::EmitPointCoordinates(const cad::Point3& v) {
    const CoordinateStyle style = Style();
    const CoordinateTexts texts = CoordinateLabelTexts(v, style);
    const bool draws = !(Chk화면에->isEnabled() && !Chk화면에->isChecked());
    std::optional<forms::SnapGuard> snaps;
    if (draws) {
        const double dx = host::ParseLeadingNumber(TxtX이동량->text());
        const double dy = host::ParseLeadingNumber(TxtY이동량->text());
        const auto points = CoordinateLabelPoints(v, height_, dx, dy);
        snaps.emplace(host::AcadDoc());
        std::vector<std::pair<QString, cad::Point3>> labels{{texts.first, points[0]}};
        if (!style.sap) {
            labels.emplace_back(texts.second, points[1]);
            if (style.withZ) labels.emplace_back(texts.third, points[2]);
        }
        for (const auto& [text, at] : labels) {
            const auto label = AddModelText(text, at, height_);
            if (Opt가운데->isChecked() || Opt오른쪽->isChecked()) {
                label->setHorizontalAlignment(Opt가운데->isChecked() ? cad::HorizontalCenter : cad::HorizontalRight);
                label->setTextAlignmentPoint(at);
            }
            label->Update();
        }
    }
    if (Opt텍스트창->isChecked()) {
        if (host::TextListWindow* list = host::TextList())
            list->SetText(list->Text() + TextListEntry(texts, style.sap, style.withZ));
    } else if (Opt엑셀->isChecked()) {
        const auto excelApp = host::ConnectToExcel();
        if (!excelApp) return false;
        const excel::Range cell = excelApp->ActiveCell();
        cell.setValue(texts.first);
        if (!style.sap) {
            cell.Offset(0, 1).setValue(texts.second);
            if (style.withZ) cell.Offset(0, 2).setValue(texts.third);
        }
        cell.Offset(1, 0).Select();
    }
    if (snaps) snaps->Restore();
    return true;
}

void frm좌표값::ShowTextList() {
    if (!Opt텍스트창->isChecked()) return;
    host::TextListWindow* list = host::TextList();
    if (list == nullptr || list->Window()->isVisible()) return;
    list->Window()->show();
    if (ChkZ좌표->isChecked()) list->SetWidthTwips(6000);
    host::SetTopmost(list->Window(), -1);
}

}  // namespace geometry
