#include "geometry/Frm기울기선.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/SnapGuard.h"
#include "geometry/GeometryActions.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Line.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace geometry {

namespace {

const QString HeightTitle = QStringLiteral("글자크기 입력오류");
const QString HeightMessage = QStringLiteral("글자크기를 입력하시오.    ");

}  // namespace

Frm기울기선::Frm기울기선() : forms::ToolForm(QStringLiteral("Frm기울기선")) {
    setGeometryTwips({0, 0, 3600, 8400});
    MakeTitleStrip(QStringLiteral("선울기기"));

    Frame기울기 =
        forms::MakeFrame(this, QStringLiteral("Frame기울기"), QStringLiteral("기울기 정도"), {360, 60, 3060, 1590});
    Opt구배1 =
        forms::MakeOption(Frame기울기, QStringLiteral("Opt구배1"), QStringLiteral("1 : "), {150, 300, 750, 270}, true);
    Txt구배1 =
        forms::MakeTextBox(Frame기울기, QStringLiteral("Txt구배1"), QStringLiteral("1.5"), {960, 270, 1200, 300});
    Opt구배2 = forms::MakeOption(Frame기울기, QStringLiteral("Opt구배2"), QString(), {150, 660, 750, 270});
    Txt구배2 = forms::MakeTextBox(Frame기울기, QStringLiteral("Txt구배2"), QStringLiteral("2"), {960, 630, 1200, 300});
    Lbl퍼센트 = forms::MakeLabel(Frame기울기, QStringLiteral("Lbl퍼센트"), QStringLiteral("%"), {2220, 660, 300, 270});
    Lbl사각 = forms::MakeLabel(Frame기울기, QStringLiteral("Lbl사각"), QStringLiteral("평면경사(SKEW)"),
                               {150, 1050, 1500, 270});
    Txt사각 = forms::MakeTextBox(Frame기울기, QStringLiteral("Txt사각"), QStringLiteral("0"), {1680, 1020, 900, 300});
    Txt사각->setToolTip(QStringLiteral("Decimal 각도로 입력하시오. "));
    Lbl도 = forms::MakeLabel(Frame기울기, QStringLiteral("Lbl도"), QStringLiteral("°"), {2640, 1050, 300, 270});

    Frame글자 = forms::MakeFrame(this, QStringLiteral("Frame글자"), QStringLiteral("기울기 글자를 표시"),
                                 {360, 1710, 3060, 1050});
    Chk글자표시 = forms::MakeCheck(Frame글자, QStringLiteral("Chk글자표시"), QStringLiteral("글자 표시 여부"),
                                   {150, 300, 2700, 270});
    Lbl글자크기 =
        forms::MakeLabel(Frame글자, QStringLiteral("Lbl글자크기"), QStringLiteral("글자크기"), {150, 660, 1000, 270});
    Txt글자크기 = forms::MakeTextBox(Frame글자, QStringLiteral("Txt글자크기"), QString(), {1200, 630, 1380, 300});
    Lbl글자크기->setEnabled(false);
    Txt글자크기->setEnabled(false);

    MakeCmd확인(QStringLiteral("그리기"), {360, 2880, 3060, 390});
    Cmd알아보기 = MakeButton(QStringLiteral("Cmd알아보기"), QStringLiteral("그려진 기울기 알아보기"),
                             {360, 3330, 3060, 390}, [this] { Cmd알아보기_Click(); });
    MakeCmd취소({360, 3780, 3060, 390});
    MakePic도움말({360, 4290, 3060, 3990},
                  {QStringLiteral("도움말"), QStringLiteral("사용법"), QStringLiteral("1. 1:x 또는 x% 선택"),
                   QStringLiteral("2. 기울기 입력"), QStringLiteral("3. 글자를 표시하려면"),
                   QStringLiteral("글자 표시 여부 체크"), QStringLiteral("4. 그리기 버튼 클릭"),
                   QStringLiteral("5. 캐드화면에서 시작위치와"), QStringLiteral("끝위치를 차례로 선택"),
                   QStringLiteral("6. 그려진 선의 기울기는"), QStringLiteral("알아보기 버튼으로 확인"),
                   QStringLiteral("7. 평면상 경사진 선의"), QStringLiteral("기울기로 환산하려면"),
                   QStringLiteral("SKEW 각도를 입력")});

    QObject::connect(Chk글자표시, &QCheckBox::clicked, this, [this] { Chk글자표시_Click(); });
}

void Frm기울기선::Form_Load() { host::DefaultTextHeight(Txt글자크기); }

void Frm기울기선::Chk글자표시_Click() {
    Lbl글자크기->setEnabled(Chk글자표시->isChecked());
    Txt글자크기->setEnabled(Chk글자표시->isChecked());
}

SlopeMode Frm기울기선::Mode() const { return Opt구배2->isChecked() ? SlopeMode::Percent : SlopeMode::Ratio; }

bool Frm기울기선::CheckLabelHeight() {
    if (!Chk글자표시->isChecked()) return true;
    const std::optional<double> height = TextHeightOf(Txt글자크기->text());
    if (!height) return RefuseInput(HeightMessage, HeightTitle);
    height_ = *height;
    return true;
}

void Frm기울기선::Cmd확인_Click() {
    bool began = false;
    const auto check = [this, &began] {
        const QLineEdit* box = Mode() == SlopeMode::Percent ? Txt구배2 : Txt구배1;
        if (box->text().isEmpty())
            return RefuseInput(QStringLiteral("기울기를 입력하시오.    "), QStringLiteral("기울기 입력오류"));
        began = CheckLabelHeight();
        return began;
    };
    RunGeometryAction(
        this, check, [this] { Draw(); }, forms::ActionOptions{.selectionSets = {}});
    if (began) forms::RunQuietly([] { host::BringHostToFront(); });
}

void Frm기울기선::Draw() {
    cad::Document& doc = host::Doc();
    cad::Point3 p1, p2;
    try {
        p1 = doc.Utility()->GetPoint(QStringLiteral("1st Point : "));
        p2 = doc.Utility()->GetPoint(p1, QStringLiteral("2nd Point : "));
    } catch (const cad::Error&) {
        // No line without both points; a failure, unlike the user's own end, is told.
        forms::ReportUnlessTheUsersAnswer(std::current_exception());
        return;
    }
    const double skew = host::ParseLeadingNumber(Txt사각->text());
    const double f = SkewFactor(skew);
    const SlopeMode mode = Mode();
    const QLineEdit* box = mode == SlopeMode::Percent ? Txt구배2 : Txt구배1;
    const double value = host::ParseLeadingNumber(box->text());
    const cad::Point3 e = SlopeEndPoint(mode, value, p1, p2, f);

    forms::SnapGuard snaps(host::AcadDoc());
    doc.ModelSpace()->AddLine(p1, e)->Update();
    if (Chk글자표시->isChecked()) AddSlopeLabel(SlopeDrawLabel(mode, box->text(), value, skew, f), p1, e);
    snaps.Restore();
}

void Frm기울기선::AddSlopeLabel(const QString& text, const cad::Point3& a, const cad::Point3& b) {
    const std::optional<SlopeLabelPlace> place = SlopeLabelPlacement(a, b, height_);
    if (!place) return;
    const auto label = AddModelText(text, a, height_);
    label->setHorizontalAlignment(cad::HorizontalCenter);
    label->setVerticalAlignment(cad::VerticalBottom);
    label->setTextAlignmentPoint(place->at);
    label->setRotation(place->rotation);
    label->Update();
}

void Frm기울기선::Cmd알아보기_Click() {
    const auto check = [this] { return CheckLabelHeight(); };
    forms::ActionOptions options;
    options.selectionSets = {};
    RunGeometryAction(
        this, check, [this] { Read(); }, options);
}

void Frm기울기선::Read() {
    cad::Document& doc = host::Doc();
    const double release = host::ReleaseNumber();
    cad::Point3 s, e;
    if (release > 14) {
        cad::EntityPtr picked;
        cad::Point3 at;
        try {
            doc.Utility()->GetEntity(picked, at, QStringLiteral("선(Line)을 선택하세요 :"));
        } catch (const cad::Error&) {
            forms::ReportUnlessTheUsersAnswer(std::current_exception());
            return;
        }
        const QString kind = release >= 15 ? picked->ObjectName() : picked->EntityName();
        if (kind != QLatin1String("AcDbLine")) return;
        const auto line = cad::entityAs<cad::Line>(picked);
        s = line->StartPoint();
        e = line->EndPoint();
    } else {
        const cad::SelectionSetPtr lines =
            host::SelectOnScreenInto(host::ScratchSetName, {0}, {QStringLiteral("LINE")});
        const int count = lines->Count();
        if (count == 0) return;
        for (int i = 0; i < count; ++i) {
            const auto line = cad::entityAs<cad::Line>(lines->Item(i));
            s = line->StartPoint();
            e = line->EndPoint();
        }
    }
    const std::optional<SlopeReading> reading = ReadSlope(s, e);
    if (!reading) return;
    if (Chk글자표시->isChecked()) {
        forms::SnapGuard snaps(host::AcadDoc());
        AddSlopeLabel(SlopeReadLabel(*reading, Mode()), s, e);
        snaps.Restore();
        return;
    }
    ui::MsgBox({.text = SlopeReadMessage(*reading),
                .title = QStringLiteral("기울기 표시"),
                .buttons = ui::Buttons::OK,
                .modality = ui::Modality::System});
}

}  // namespace geometry
