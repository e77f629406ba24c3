#include "civil/frm가시설.h"

#include "civil/HostFront.h"
#include "civil/SoilProperties.h"
#include "forms/FormControls.h"

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "host/CompanionChannel.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace civil {

namespace {

// The sketch of a pile: its embedment depth below the excavation and the part standing out.
QPixmap PileSketch(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const int w = size.width();
    const int h = size.height();
    p.setPen(QPen(Qt::darkGreen, 2));
    p.drawLine(0, h / 5, w * 2 / 5, h / 5);          // ground
    p.drawLine(w * 2 / 5, h * 3 / 5, w, h * 3 / 5);  // excavation
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(w * 2 / 5, h / 5 - h / 10, w * 2 / 5, h * 9 / 10);  // the pile
    p.setPen(Qt::black);
    p.drawText(QRect(w * 2 / 5 + 6, h * 3 / 5, w / 2, h * 3 / 10), Qt::AlignVCenter, QStringLiteral("근입깊이"));
    p.drawText(QRect(w * 2 / 5 + 6, 0, w / 2, h / 5), Qt::AlignVCenter, QStringLiteral("돌출길이"));
    return pixmap;
}

}  // namespace

frm가시설::frm가시설() : forms::ToolForm(QStringLiteral("frm가시설")) {
    setGeometryTwips({0, 0, 8400, 6900});
    MakeTitleStrip(QStringLiteral("설시가"));
    const double left = 360;

    auto* notes =
        forms::MakeFrame(this, QStringLiteral("Frame주의사항"), QStringLiteral("주 의 사 항"), {left, 60, 7860, 1500});
    const char* noteLines[] = {"1. 도면의 단위는 미터(m) 단위로 작성되어 있어야 합니다.",
                               "2. 지반선, 굴착면 및 각종 암선은 각각 PloyLine 으로 ",
                               "    미리 작성되어 있어야 합니다.",
                               "3. 띠장은 Line 으로 그리고 실행시키면 됩니다.",
                               "4. 암선은 한번 선택한 선을 그대로 사용하려면 다시 선택",
                               "    하지 않아도 됩니다."};
    for (int i = 0; i < 6; ++i)
        forms::MakeLabel(notes, QStringLiteral("Lbl주의%1").arg(i + 1), QString::fromUtf8(noteLines[i]),
                         {150, 240 + i * 200.0, 7500, 210});

    auto* piles = forms::MakeFrame(this, QStringLiteral("Frame말뚝"), QStringLiteral("엄지말뚝 (단위 m)"),
                                   {left, 1680, 2520, 2100});
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* caption;
        const char* text;
    };
    const Box pileBoxes[] = {{&Txt말뚝간격, "Txt말뚝간격", "말뚝간격", "1.5"},
                             {&Txt근입깊이, "Txt근입깊이", "근입깊이", "1.5"},
                             {&Txt말뚝폭, "Txt말뚝폭", "플랜지폭", "0.3"},
                             {&Txt돌출길이, "Txt돌출길이", "돌출길이", "0.5"},
                             {&Txt사용본수, "Txt사용본수", "사용본수", "1"}};
    for (int i = 0; i < 5; ++i) {
        const double top = 270 + i * 360.0;
        forms::MakeLabel(piles, QStringLiteral("Lbl") + QString::fromUtf8(pileBoxes[i].name).mid(3),
                         QString::fromUtf8(pileBoxes[i].caption), {150, top + 30, 1000, 255});
        *pileBoxes[i].box = forms::MakeTextBox(piles, QString::fromUtf8(pileBoxes[i].name),
                                               QString::fromUtf8(pileBoxes[i].text), {1200, top, 1140, 300});
    }

    auto* sta = forms::MakeFrame(this, QStringLiteral("FrameSTA"), QStringLiteral("STA"), {2960, 1680, 2640, 1020});
    forms::MakeLabel(sta, QStringLiteral("Lbl시작"), QStringLiteral("시작"), {120, 300, 450, 255});
    Txt시작Km = forms::MakeTextBox(sta, QStringLiteral("Txt시작Km"), QStringLiteral("0"), {600, 270, 450, 300});
    forms::MakeLabel(sta, QStringLiteral("Lbl시작Km"), QStringLiteral("Km"), {1080, 300, 360, 255});
    Txt시작m = forms::MakeTextBox(sta, QStringLiteral("Txt시작m"), QStringLiteral("000.00"), {1440, 270, 1080, 300});
    forms::MakeLabel(sta, QStringLiteral("Lbl끝"), QStringLiteral("끝"), {120, 660, 450, 255});
    Txt끝Km = forms::MakeTextBox(sta, QStringLiteral("Txt끝Km"), QStringLiteral("0"), {600, 630, 450, 300});
    forms::MakeLabel(sta, QStringLiteral("Lbl끝Km"), QStringLiteral("Km"), {1080, 660, 360, 255});
    Txt끝m = forms::MakeTextBox(sta, QStringLiteral("Txt끝m"), QStringLiteral("100.00"), {1440, 630, 1080, 300});

    auto* base = forms::MakeFrame(this, QStringLiteral("Frame기준점"), QStringLiteral("기준점 및 암선 선택"),
                                  {2960, 2760, 2640, 2100});
    forms::MakeLabel(base, QStringLiteral("Lbl기준설명1"), QStringLiteral("EL.100 위치와 시작 STA 이"),
                     {120, 250, 2400, 230});
    forms::MakeLabel(base, QStringLiteral("Lbl기준설명2"), QStringLiteral("교차하는 점을 선택하시오."),
                     {120, 480, 2400, 230});
    forms::MakeLabel(base, QStringLiteral("LblX"), QStringLiteral("X :"), {120, 780, 360, 255});
    Lbl기준X = forms::MakeLabel(base, QStringLiteral("Lbl기준X"), NotPicked, {480, 780, 2040, 255});
    forms::MakeLabel(base, QStringLiteral("LblY"), QStringLiteral("Y :"), {120, 1080, 360, 255});
    Lbl기준Y = forms::MakeLabel(base, QStringLiteral("Lbl기준Y"), NotPicked, {480, 1080, 2040, 255});
    Cmd기준점 =
        MakeButton(QStringLiteral("Cmd기준점"), QStringLiteral("기준점 선택"), {}, [this] { Cmd기준점_Click(); });
    Cmd암선 = MakeButton(QStringLiteral("Cmd암선"), QStringLiteral("암선 선택"), {}, [this] { Cmd암선_Click(); });
    for (auto [button, x] : {std::pair{Cmd기준점, 120.0}, std::pair{Cmd암선, 1380.0}}) {
        button->setParent(base);
        Place(button, {x, 1500, 1140, 390});
        button->show();
    }

    auto* wales =
        forms::MakeFrame(this, QStringLiteral("Frame띠장"), QStringLiteral("띠장 (단위 m)"), {left, 3900, 2520, 1800});
    forms::MakeLabel(wales, QStringLiteral("Lbl말뚝간격1"), QStringLiteral("말뚝간격"), {150, 300, 1000, 255});
    Txt말뚝간격1 =
        forms::MakeTextBox(wales, QStringLiteral("Txt말뚝간격1"), QStringLiteral("1.5"), {1200, 270, 1140, 300});
    forms::MakeLabel(wales, QStringLiteral("Lbl띠장폭"), QStringLiteral("플렌지폭"), {150, 660, 1000, 255});
    Txt띠장폭 = forms::MakeTextBox(wales, QStringLiteral("Txt띠장폭"), QStringLiteral("0.3"), {1200, 630, 1140, 300});
    Opt1단 = forms::MakeOption(wales, QStringLiteral("Opt1단"), QStringLiteral("1단배치 (스트러트)"),
                               {150, 1050, 2300, 270});
    Opt2단 = forms::MakeOption(wales, QStringLiteral("Opt2단"), QStringLiteral("2단배치 (어스앙카)"),
                               {150, 1380, 2300, 270});

    Img그림 = forms::MakeLabel(this, QStringLiteral("Img그림"), QString(), {5760, 1740, 2460, 3100});
    Img그림->setFrameShape(QFrame::Box);

    Cmd말뚝작성 = MakeButton(QStringLiteral("Cmd말뚝작성"), QStringLiteral("말뚝 작성"), {2960, 5040, 1260, 420},
                             [this] { Cmd말뚝작성_Click(); });
    Cmd띠장작성 = MakeButton(QStringLiteral("Cmd띠장작성"), QStringLiteral("띠장 작성"), {4340, 5040, 1260, 420},
                             [this] { Cmd띠장작성_Click(); });
    MakeCmd취소({6960, 5040, 1260, 420});
    setCancelHides(true);

    connect(Txt말뚝간격, &QLineEdit::textChanged, this,
            [this] { forms::RunGuarded([this] { Txt말뚝간격_Change(); }); });
    connect(Txt말뚝간격1, &QLineEdit::textChanged, this,
            [this] { forms::RunGuarded([this] { Txt말뚝간격1_Change(); }); });
}

void frm가시설::Form_Load() {
    Img그림->setPixmap(PileSketch(Img그림->size()));
    if (!Opt1단->isChecked()) Opt2단->setChecked(true);
    // The program folder as the companion reads it, written here directly: the shared copy is
    // empty until the companion has been loaded once, and an empty USERS5 would blank what
    // the host link wrote.
    const QString folder = QDir::fromNativeSeparators(host::ProgramFolder());
    try {
        host::SetHostVariable(QStringLiteral("USERS5"), folder);
    } catch (const cad::Error&) {
        // No drawing to write into: the companion's load writes it when it is sent.
    }
}

void frm가시설::Txt말뚝간격_Change() {
    if (Txt말뚝간격1->text() != Txt말뚝간격->text()) Txt말뚝간격1->setText(Txt말뚝간격->text());
}

void frm가시설::Txt말뚝간격1_Change() {
    if (Txt말뚝간격->text() != Txt말뚝간격1->text()) Txt말뚝간격->setText(Txt말뚝간격1->text());
}

void frm가시설::Cmd취소_Click() {
    hide();
    HostToFrontTwice();
}

void frm가시설::Cmd기준점_Click() {
    forms::SelectionAction action;
    action.options.selectionSets = {};
    action.select = [this]() -> cad::SelectionSetPtr {
        try {
            const cad::Point3 p = host::Doc().Utility()->GetPoint(QStringLiteral("Pick a point: "));
            Lbl기준X->setText(host::FormatGeneralSigned(p.x));
            Lbl기준Y->setText(host::FormatGeneralSigned(p.y));
            host::SetHostVariable(QStringLiteral("USERR3"), p.x);
            host::SetHostVariable(QStringLiteral("USERR4"), p.y);
        } catch (const cad::Error& error) {
            // A cancelled pick keeps the base point there was.
            if (error.kind() != cad::ErrorKind::Cancelled) throw;
        }
        return nullptr;
    };
    forms::RunSelectionAction(this, std::move(action));
    show();
}

void frm가시설::Cmd암선_Click() {
    forms::SelectionAction action;
    action.options.selectionSets = {};
    action.select = []() -> cad::SelectionSetPtr { return nullptr; };
    action.finish = [] { host::SendCompanionCommand(QStringLiteral("(AcadQtb_GaS)")); };
    forms::RunSelectionAction(this, std::move(action));
}

void frm가시설::Cmd말뚝작성_Click() {
    forms::SelectionAction action;
    action.options.selectionSets = {};
    action.options.suspendsSnaps = true;
    double piles = 0;
    action.check = [this, &piles] {
        if (Lbl기준X->text() == NotPicked) {
            ui::MsgBox(
                {.text = QStringLiteral("기준점을 먼저 선택하시오."), .title = QStringLiteral("기준점 선택 오류")});
            return false;
        }
        if (host::Doc().GetVariable(QStringLiteral("USERI5")).toInt() != 999) {
            ui::MsgBox({.text = QStringLiteral("암선을 먼저 선택하시오."), .title = QStringLiteral("암선 선택 오류")});
            return false;
        }
        try {
            piles = std::floor(host::ParseNumberStrict<double>(Txt사용본수->text()));
        } catch (const host::NumberError&) {
            ui::MsgBox({.text = QStringLiteral("사용본수를 숫자로 입력하시오.  "),
                        .title = QStringLiteral("사용본수 입력오류"),
                        .icon = ui::Icon::Critical});
            return false;
        }
        return true;
    };
    action.select = []() -> cad::SelectionSetPtr { return nullptr; };
    action.finish = [this, &piles] {
        host::SetHostVariable(QStringLiteral("USERS1"), Txt말뚝폭->text());
        host::SetHostVariable(QStringLiteral("USERS2"), Txt말뚝간격->text());
        host::SetHostVariable(QStringLiteral("USERS3"), Txt근입깊이->text());
        host::SetHostVariable(QStringLiteral("USERS4"), Txt돌출길이->text());
        host::SetHostVariable(QStringLiteral("USERR1"), StationValue(Txt시작Km->text(), Txt시작m->text()));
        host::SetHostVariable(QStringLiteral("USERR2"), StationValue(Txt끝Km->text(), Txt끝m->text()));
        host::SetHostVariable(QStringLiteral("USERR5"), piles);
        host::SendCompanionCommand(QStringLiteral("(AcadQtb_Ga)"));
    };
    forms::RunSelectionAction(this, std::move(action));
}

void frm가시설::Cmd띠장작성_Click() {
    forms::SelectionAction action;
    action.options.selectionSets = {};
    action.options.suspendsSnaps = true;
    action.select = []() -> cad::SelectionSetPtr { return nullptr; };
    action.finish = [this] {
        host::SetHostVariable(QStringLiteral("USERR1"), host::ParseLeadingNumber(Txt말뚝간격1->text()));
        host::SetHostVariable(QStringLiteral("USERR2"), host::ParseLeadingNumber(Txt띠장폭->text()));
        host::SendCompanionCommand(Opt1단->isChecked() ? QStringLiteral("(AcadQtb_Ea1)")
                                                       : QStringLiteral("(AcadQtb_Ea2)"));
    };
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace civil
