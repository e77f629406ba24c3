#include "geometry/Frm그림자상자.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/SnapGuard.h"
#include "geometry/GeometryActions.h"
#include "geometry/ShadowBoxes.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Polyline.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace geometry {

namespace {

const QString CornerPrompt = QStringLiteral("상자가 그려질 왼쪽아래 점을 선택하시오 : ");

}  // namespace

Frm그림자상자::Frm그림자상자() : forms::ToolForm(QStringLiteral("Frm그림자상자")) {
    setGeometryTwips({0, 0, 3000, 7050});
    MakeTitleStrip(QStringLiteral("자상자림그"));

    Frame상자크기 =
        forms::MakeFrame(this, QStringLiteral("Frame상자크기"), QStringLiteral("상자크기"), {360, 60, 2460, 1620});
    Opt배율 =
        forms::MakeOption(Frame상자크기, QStringLiteral("Opt배율"), QStringLiteral("A1 SIZE ×"), {120, 300, 1350, 270});
    Txt배율 = forms::MakeTextBox(Frame상자크기, QStringLiteral("Txt배율"), QStringLiteral("1"), {1500, 270, 810, 300});
    Opt크기입력 = forms::MakeOption(Frame상자크기, QStringLiteral("Opt크기입력"), QStringLiteral("크기 입력"),
                                    {120, 630, 2200, 270});
    LblX = forms::MakeLabel(Frame상자크기, QStringLiteral("LblX"), QStringLiteral("X:"), {240, 960, 270, 270});
    TxtX = forms::MakeTextBox(Frame상자크기, QStringLiteral("TxtX"), QStringLiteral("841"), {510, 930, 690, 300});
    LblY = forms::MakeLabel(Frame상자크기, QStringLiteral("LblY"), QStringLiteral("Y:"), {1320, 960, 270, 270});
    TxtY = forms::MakeTextBox(Frame상자크기, QStringLiteral("TxtY"), QStringLiteral("594"), {1590, 930, 720, 300});
    Opt화면에서 = forms::MakeOption(Frame상자크기, QStringLiteral("Opt화면에서"), QStringLiteral("화면에서 선택"),
                                    {120, 1290, 2200, 270}, true);

    Frame그림자 =
        forms::MakeFrame(this, QStringLiteral("Frame그림자"), QStringLiteral("그림자 옵션"), {360, 1740, 2460, 1020});
    Chk그림자 = forms::MakeCheck(Frame그림자, QStringLiteral("Chk그림자"), QStringLiteral("그림자 사용"),
                                 {120, 300, 2200, 270});
    Lbl그림자 = forms::MakeLabel(Frame그림자, QStringLiteral("Lbl그림자"), QStringLiteral("그림자 두께"),
                                 {120, 660, 1100, 270});
    Txt그림자 = forms::MakeTextBox(Frame그림자, QStringLiteral("Txt그림자"), QString(), {1260, 630, 1050, 300});

    MakeCmd확인(QStringLiteral("위치선택"), {360, 2880, 1170, 390});
    MakeCmd취소({1650, 2880, 1170, 390});
    MakePic도움말({360, 3390, 2460, 3540},
                  {QStringLiteral("도움말"), QStringLiteral("상자를 그려주고 그림자도"),
                   QStringLiteral("생성할 수 있음"), QStringLiteral("사용법"), QStringLiteral("1. 상자크기 선택"),
                   QStringLiteral("2. 그림자 옵션 선택"), QStringLiteral("3. 위치선택 버튼 클릭"),
                   QStringLiteral("4. 캐드에서 위치 클릭"), QStringLiteral("배율로 크기 결정"),
                   QStringLiteral("- A1 즉, 841x594 크기의"), QStringLiteral("- 가로, 세로 크기를 입력"),
                   QStringLiteral("- 화면에서 직접 선택")});

    for (QRadioButton* option : {Opt배율, Opt크기입력, Opt화면에서})
        forms::OnChosen(option, [this] { EnableBoxSizeInputs(); });
    QObject::connect(Chk그림자, &QCheckBox::clicked, this, [this] { Chk그림자_Click(); });
    EnableBoxSizeInputs();
    Chk그림자_Click();
}

void Frm그림자상자::Form_Load() { Txt그림자->setText(host::FormatGeneral(host::DrawingScale() * 1.5)); }

void Frm그림자상자::EnableBoxSizeInputs() {
    Txt배율->setEnabled(Opt배율->isChecked());
    for (QWidget* control : std::initializer_list<QWidget*>{LblX, LblY, TxtX, TxtY})
        control->setEnabled(Opt크기입력->isChecked());
}

void Frm그림자상자::Chk그림자_Click() {
    Lbl그림자->setEnabled(Chk그림자->isChecked());
    Txt그림자->setEnabled(Chk그림자->isChecked());
}

void Frm그림자상자::Cmd확인_Click() {
    const auto refuse = [] {
        return RefuseInput(QStringLiteral("정확한 값을 입력하세요."), QStringLiteral("입력 오류"));
    };
    const double k = host::ParseLeadingNumber(Txt배율->text());
    const double width = host::ParseLeadingNumber(TxtX->text());
    const double height = host::ParseLeadingNumber(TxtY->text());
    const double w = host::ParseLeadingNumber(Txt그림자->text());
    bool began = false;
    const auto check = [&] {
        if (Opt배율->isChecked() && k <= 0) return refuse();
        if (Opt크기입력->isChecked() && width * height == 0) return refuse();
        // A negative width would turn the shadow inside out.
        if (Chk그림자->isChecked() && w < 0) return refuse();
        return began = true;
    };
    forms::ActionOptions options;
    options.selectionSets = {};
    RunGeometryAction(
        this, check,
        [&] {
            cad::Utility& utility = *host::Doc().Utility();
            BoxCorners box;
            try {
                if (Opt화면에서->isChecked()) {
                    const cad::Point3 a = utility.GetPoint(QStringLiteral("상자가 그려질 한점을 선택하시오 : "));
                    const cad::Point3 b = utility.GetCorner(a, QStringLiteral("상자가 그려질 다른점을 선택하시오 : "));
                    box = PickedBox(a, b);
                } else {
                    const cad::Point3 pick = utility.GetPoint(CornerPrompt);
                    box = Opt배율->isChecked() ? ScaledSheetBox(pick, k) : TypedSizeBox(pick, width, height);
                }
            } catch (const cad::Error& error) {
                if (error.kind() == cad::ErrorKind::HostGone) throw;
                // A corner the user does not give ends the run without a word; a failure ends it
                // too, and is told.
                forms::ReportUnlessTheUsersAnswer(std::current_exception());
                return;
            }
            forms::SnapGuard snaps(host::AcadDoc());
            cad::Block& model = *host::Doc().ModelSpace();
            model.AddPolyline(BoxVertices(box))->Update();
            if (Chk그림자->isChecked()) {
                const auto shadow = model.AddPolyline(ShadowVertices(box, w));
                shadow->SetWidth(0, w, w);
                shadow->SetWidth(1, w, w);
                shadow->Update();
            }
            snaps.Restore();
        },
        options);
    if (began) forms::RunQuietly([] { HostToFrontTwice(); });
}

}  // namespace geometry
