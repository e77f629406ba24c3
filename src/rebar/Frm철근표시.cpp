/*
 * Builds the bar tick window and draws its ticks. Cmd확인_Click refuses an empty tick length, then
 * in its finish step asks for two fence points and selects the lines of the chosen colour or on
 * the chosen layer that the fence crosses into a named selection set. It then draws the fence,
 * finds where each selected line meets it, and draws a tick through each crossing TickedCrossings
 * keeps. The two layer lists are refilled only by a filler installed from outside, kept in one
 * function-local static that every window of this class shares. Choosing the refresh item in
 * either list is what calls that filler.
 */
#include "rebar/Frm철근표시.h"

#include "forms/FormControls.h"
#include "rebar/TickMarks.h"

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rebar {

namespace {

// The selection set is deleted at the start of each run and added again, and its name is handed to
// the action's options.
const QString kTickSet = QStringLiteral("표시");
// RefreshLayerList acts only while this item is the list's current text.
const QString kRefreshItem = QStringLiteral("*정보갱신*");

const QStringList kDisplayHelpLines{"도움말",
                                    "지정된 레이어 또는 특정색",
                                    "으로 그려진 철근선에 ",
                                    "'/' 기호를 자동으로 표시",
                                    "사용법",
                                    "1. 그려진 철근의 레이어",
                                    "또는 색상을 설정",
                                    "2. 철근표시(/)의 제원 입력",
                                    "3. 철근선을 한개씩 건너서",
                                    "표시하고 싶으면 징검",
                                    "다리 기능에 체크",
                                    "4. 철근선택 버튼 클릭",
                                    "5. 캐드의 Fence 기능처럼",
                                    "철근을 선택"};

// A function-local static exists from its first use, whatever the order of static initialisation,
// and holds one filler for every window of this class.
Frm철근표시::LayerListFiller& installedFiller() {
    static Frm철근표시::LayerListFiller filler;
    return filler;
}

// A layer that cannot be given (one the drawing lacks) leaves the line on the current layer.
void PutOnLayer(cad::Entity& line, const QString& layer) {
    if (layer.isEmpty()) return;
    // A failed layer change is swallowed, so one missing layer does not stop the remaining ticks
    // from being drawn.
    try {
        line.setLayer(layer);
    } catch (const cad::Error&) {}
}

}  // namespace

void Frm철근표시::SetLayerListFiller(LayerListFiller filler) { installedFiller() = std::move(filler); }

const Frm철근표시::LayerListFiller& Frm철근표시::LayerListFillerInstalled() { return installedFiller(); }

Frm철근표시::Frm철근표시() : forms::ToolForm(QStringLiteral("Frm철근표시")) {
    setCaption(QString());
    setGeometryTwips({0, 0, 2760, 7500});
    MakeTitleStrip(QStringLiteral("시표근철"));

    Frame선택철근 =
        forms::MakeFrame(this, QStringLiteral("Frame선택철근"), QStringLiteral("선택철근"), {360, 60, 2280, 1200});
    Lbl선택컬러 =
        forms::MakeLabel(Frame선택철근, QStringLiteral("Lbl선택컬러"), QStringLiteral("COLOR"), {120, 300, 900, 255});
    Txt선택컬러 =
        forms::MakeTextBox(Frame선택철근, QStringLiteral("Txt선택컬러"), QStringLiteral("4"), {1080, 270, 1080, 300});
    Txt선택컬러->setAlignment(Qt::AlignCenter);
    LblOr = forms::MakeLabel(Frame선택철근, QStringLiteral("LblOr"), QStringLiteral("Or"), {960, 600, 480, 255});
    Lbl선택레이어 =
        forms::MakeLabel(Frame선택철근, QStringLiteral("Lbl선택레이어"), QStringLiteral("LAYER"), {120, 870, 900, 255});
    Cbo선택레이어 = forms::MakeComboBox(Frame선택철근, QStringLiteral("Cbo선택레이어"), {}, {1080, 840, 1080, 315});
    Cbo선택레이어->setEditText(QStringLiteral("4"));

    Frame철근표시 =
        forms::MakeFrame(this, QStringLiteral("Frame철근표시"), QStringLiteral("철근표시(/)"), {360, 1320, 2280, 1440});
    Lbl길이 =
        forms::MakeLabel(Frame철근표시, QStringLiteral("Lbl길이"), QStringLiteral("표시길이"), {120, 300, 900, 255});
    Txt길이 =
        forms::MakeTextBox(Frame철근표시, QStringLiteral("Txt길이"), QStringLiteral("150"), {1080, 270, 1080, 300});
    Txt길이->setAlignment(Qt::AlignCenter);
    Lbl각도 =
        forms::MakeLabel(Frame철근표시, QStringLiteral("Lbl각도"), QStringLiteral("표시각도"), {120, 660, 900, 255});
    Txt각도 = forms::MakeTextBox(Frame철근표시, QStringLiteral("Txt각도"), QStringLiteral("45"), {1080, 630, 780, 300});
    Txt각도->setAlignment(Qt::AlignCenter);
    Cmd방향전환 = forms::MakeGuardedButton(Frame철근표시, QStringLiteral("Cmd방향전환"), QStringLiteral("―"),
                                           {1890, 630, 270, 300}, [this] { Cmd방향전환_Click(); });
    Lbl표시레이어 = forms::MakeLabel(Frame철근표시, QStringLiteral("Lbl표시레이어"), QStringLiteral("LAYER"),
                                     {120, 1020, 900, 255});
    Cbo표시레이어 = forms::MakeComboBox(Frame철근표시, QStringLiteral("Cbo표시레이어"), {}, {1080, 990, 1080, 315});
    Cbo표시레이어->setEditText(QStringLiteral("1"));

    Chk징검다리 = new QCheckBox(QStringLiteral("징검다리 (한개씩 띄어서)"), this);
    Chk징검다리->setObjectName(QStringLiteral("Chk징검다리"));
    Place(Chk징검다리, {360, 2850, 2280, 300});

    MakeCmd확인(QStringLiteral("철근선택"), {360, 3270, 1095, 375});
    MakeCmd취소({1545, 3270, 1095, 375});
    MakePic도움말({360, 3780, 2280, 3600}, kDisplayHelpLines);
    setCancelHides(true);

    // QComboBox::activated fires on every user choice, even of the item already shown, so choosing
    // the refresh item again refills the list again.
    QObject::connect(Cbo선택레이어, &QComboBox::activated, this,
                     [this] { forms::RunGuarded([this] { Cbo선택레이어_Click(); }); });
    QObject::connect(Cbo표시레이어, &QComboBox::activated, this,
                     [this] { forms::RunGuarded([this] { Cbo표시레이어_Click(); }); });
}

// A typed 45 becomes -45, and -45 becomes 45.
void Frm철근표시::Cmd방향전환_Click() {
    // Adding 0 turns a negated empty box (-0) into a plain 0.
    Txt각도->setText(host::FormatGeneral(-host::ParseLeadingNumber(Txt각도->text()) + 0.0));
}

void Frm철근표시::Cbo선택레이어_Click() { RefreshLayerList(*Cbo선택레이어); }

void Frm철근표시::Cbo표시레이어_Click() { RefreshLayerList(*Cbo표시레이어); }

void Frm철근표시::RefreshLayerList(QComboBox& list) {
    if (list.currentText() != kRefreshItem) return;
    // The list is emptied first, since the filler fills only empty lists; the other list, when it
    // holds entries, keeps them. With no filler installed the list stays empty and no item is made
    // current.
    list.clear();
    if (const LayerListFiller& filler = installedFiller()) filler(*this);
    if (list.count() > 0) list.setCurrentIndex(0);
}

void Frm철근표시::Cmd확인_Click() {
    forms::SelectionAction action;
    action.check = [this] {
        // Only an empty length box is refused; any other text goes on to be read as a number.
        if (!Txt길이->text().isEmpty()) return true;
        ui::MsgBox({.text = QStringLiteral("철근표시(/) 길이를 입력하시오.    "),
                    .title = QStringLiteral("글자크기 입력오류"),
                    .icon = ui::Icon::Critical,
                    .buttons = ui::Buttons::OK});
        return false;
    };
    action.finish = [this] {
        const cad::DocumentPtr doc = host::AcadDoc();
        host::DeleteSelectionSetIfExists(kTickSet);
        const double angle = TickAngle(host::ParseLeadingNumber(Txt각도->text()));
        // Half the length goes each way from the crossing, so a length of 150 gives a tick
        // reaching 75 on either side.
        const float halfLength = static_cast<float>(host::ParseLeadingNumber(Txt길이->text()) / 2);
        const double colour = host::ParseLeadingNumber(Txt선택컬러->text());
        const QString barLayer = Cbo선택레이어->currentText();
        const QString tickLayer = Cbo표시레이어->currentText();

        // Lines of the colour, or on the layer (named as typed).
        const cad::FilterCodes codes{-4, 0, -4, 62, 8, -4, -4};
        // Codes and values pair by position: -4 with the operators, 0 with the entity type LINE,
        // 62 with the colour and 8 with the layer. The AND keeps only lines, and the OR takes a
        // line whose colour or whose layer matches.
        const cad::FilterValues values{"<AND", "LINE", "<OR", colour, barLayer, "OR>", "AND>"};
        const cad::SelectionSetPtr bars = doc->SelectionSets()->Add(kTickSet);

        const auto utility = doc->Utility();
        const cad::Point3 first = utility->GetPoint(QStringLiteral("철근선택 Fence 기능의 첫점 : "));
        const cad::Point3 second = utility->GetPoint(first, QStringLiteral("철근선택 Fence 기능의 두번째점 : "));
        // The fence is passed as the flat x, y, z of its two points, with the filter applied
        // during the selection.
        bars->SelectByPolygon(cad::SelectFence, {first.x, first.y, first.z, second.x, second.y, second.z}, codes,
                              values);

        const auto space = doc->ModelSpace();
        const auto fence = space->AddLine({first.x, first.y, 0}, {second.x, second.y, 0});
        // The fence line is drawn on the tick layer, like the ticks.
        PutOnLayer(*fence, tickLayer);
        fence->Update();

        // A fenced line that the fence line does not meet (another elevation) has no crossing.
        std::vector<Crossing> crossings;
        const int count = bars->Count();
        for (int k = 0; k < count; ++k) {
            // With no extension (0), the crossings come back as flat x, y, z triples; only the
            // first crossing of each line is used.
            const std::vector<double> points = bars->Item(k)->IntersectWith(*fence, 0);
            if (points.size() >= 3) crossings.push_back({points[0], points[1]});
        }
        const bool alternate = Chk징검다리->isChecked();
        for (const Crossing& crossing : TickedCrossings(std::move(crossings), first, second, alternate)) {
            const TickEnds ends = TickAt(crossing, halfLength, angle);
            const auto tick = space->AddLine(ends.start, ends.end);
            PutOnLayer(*tick, tickLayer);
            tick->Update();
        }
    };
    action.options.suspendsSnaps = true;
    action.options.selectionSets = {kTickSet};
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace rebar
