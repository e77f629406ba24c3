/*
 * Builds the flood cross-section window and draws sections from the active spreadsheet. A section
 * is an X column with its Y values in the next column, read downward from a start cell until an X
 * cell is empty. FloodSectionVertices scales these by the X:Y ratio against a base line, and the
 * result becomes one polyline in the chosen colour. Single mode draws one section from the active
 * cell. Multiple mode draws, for each station, a before section and an after section two columns
 * apart, with each station's base line placed one spacing higher in y.
 */
#include "civil/Frm홍수횡단.h"

#include "civil/FloodSection.h"
#include "civil/HostFront.h"
#include "forms/FormControls.h"

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"
#include "host/ExcelRule.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "platform/cad/Cad.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace civil {

namespace {

// A sheet has no more rows than this; a section never runs past it.
constexpr int kMaxRows = 1048576;

// Paints the sample label with the RGB values of the chosen entry. With nothing chosen (index −1),
// or with an index past the list, the sample is left as it was.
void ShowColour(QComboBox* combo, QLabel* sample) {
    const int index = combo->currentIndex();
    if (index < 0 || index >= static_cast<int>(FloodColours().size())) return;
    const FloodColour& c = FloodColours()[static_cast<std::size_t>(index)];
    sample->setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid black;")
                              .arg(c.red)
                              .arg(c.green)
                              .arg(c.blue));
}

// Colour numbers are the list index plus one, so the first entry gives 1 and no choice gives 0.
int ColourNumber(const QComboBox* combo) { return combo->currentIndex() + 1; }

}  // namespace

Frm홍수횡단::Frm홍수횡단() : forms::ToolForm(QStringLiteral("Frm홍수횡단")) {
    // Lays out the ratio, data-mode and colour frames, then the buttons and help panel. Multiple
    // mode is the default, and both colour combos start with no entry chosen.
    setGeometryTwips({0, 0, 3120, 8100});
    MakeTitleStrip(QStringLiteral("단횡수홍"));
    const double left = 360;
    const double width = 2520;

    auto* ratio =
        forms::MakeFrame(this, QStringLiteral("Frame비율"), QStringLiteral("X : Y 비율"), {left, 60, width, 660});
    forms::MakeLabel(ratio, QStringLiteral("Lbl비율"), QStringLiteral("X : Y ="), {120, 300, 700, 255});
    Txt비율X = forms::MakeTextBox(ratio, QStringLiteral("Txt비율X"), QStringLiteral("1"), {840, 270, 650, 300});
    forms::MakeLabel(ratio, QStringLiteral("Lbl콜론"), QStringLiteral(":"), {1560, 300, 150, 255});
    Txt비율Y = forms::MakeTextBox(ratio, QStringLiteral("Txt비율Y"), QStringLiteral("1"), {1740, 270, 650, 300});

    auto* data =
        forms::MakeFrame(this, QStringLiteral("Frame데이터"), QStringLiteral("데이터"), {left, 780, width, 1380});
    Opt단일 = forms::MakeOption(data, QStringLiteral("Opt단일"), QStringLiteral("단일"), {150, 270, 1000, 270});
    Opt복수 = forms::MakeOption(data, QStringLiteral("Opt복수"), QStringLiteral("복수"), {1300, 270, 1000, 270});
    Opt복수->setChecked(true);
    Lbl측점수 = forms::MakeLabel(data, QStringLiteral("Lbl측점수"), QStringLiteral("측 점 수"), {150, 660, 1000, 255});
    Txt측점수 = forms::MakeTextBox(data, QStringLiteral("Txt측점수"), QStringLiteral("1"), {1300, 630, 1000, 300});
    Lbl측점간격 =
        forms::MakeLabel(data, QStringLiteral("Lbl측점간격"), QStringLiteral("측점간격"), {150, 1020, 1000, 255});
    Txt측점간격 =
        forms::MakeTextBox(data, QStringLiteral("Txt측점간격"), QStringLiteral("500"), {1300, 990, 1000, 300});

    auto* colours =
        forms::MakeFrame(this, QStringLiteral("Frame색상"), QStringLiteral("색  상"), {left, 2220, width, 1080});
    QStringList names;
    for (const FloodColour& c : FloodColours()) names << c.name;
    forms::MakeLabel(colours, QStringLiteral("Lbl홍수전색상"), QStringLiteral("홍 수 전"), {120, 300, 800, 255});
    Cbo홍수전색상 = forms::MakeComboBox(colours, QStringLiteral("Cbo홍수전색상"), names, {960, 260, 1050, 315});
    // Not editable, so only entries of the colour list can be chosen.
    Cbo홍수전색상->setEditable(false);
    Cbo홍수전색상->setCurrentIndex(-1);
    Shape홍수전 = forms::MakeLabel(colours, QStringLiteral("Shape홍수전"), QString(), {2100, 270, 300, 285});
    Lbl홍수후색상 =
        forms::MakeLabel(colours, QStringLiteral("Lbl홍수후색상"), QStringLiteral("홍 수 후"), {120, 690, 800, 255});
    Cbo홍수후색상 = forms::MakeComboBox(colours, QStringLiteral("Cbo홍수후색상"), names, {960, 650, 1050, 315});
    Cbo홍수후색상->setEditable(false);
    Cbo홍수후색상->setCurrentIndex(-1);
    Shape홍수후 = forms::MakeLabel(colours, QStringLiteral("Shape홍수후"), QString(), {2100, 660, 300, 285});

    MakeCmd확인(QStringLiteral("확인"), {left, 3420, 1200, 390});
    MakeCmd취소({1680, 3420, 1200, 390});
    MakePic도움말({left, 3960, width, 2700},
                  {QStringLiteral("도움말"), QStringLiteral("엑셀의 X,Y 데이터로"), QStringLiteral("횡단을 작성함"),
                   QStringLiteral("사용법"), QStringLiteral("1. 엑셀을 활성화 시킴"),
                   QStringLiteral("2. 엑셀에서 Cell 선택"), QStringLiteral("3. 확인버튼 클릭")});
    setCancelHides(true);

    // activated fires only on a user's choice, which is why Form_Load calls the two handlers
    // itself after setting defaults.
    connect(Cbo홍수전색상, &QComboBox::activated, this,
            [this] { forms::RunGuarded([this] { Cbo홍수전색상_Click(); }); });
    connect(Cbo홍수후색상, &QComboBox::activated, this,
            [this] { forms::RunGuarded([this] { Cbo홍수후색상_Click(); }); });
    // Both options go through the same enabling logic.
    connect(Opt단일, &QRadioButton::clicked, this, [this] { forms::RunGuarded([this] { Opt단일_Click(); }); });
    connect(Opt복수, &QRadioButton::clicked, this, [this] { forms::RunGuarded([this] { Opt복수_Click(); }); });
}

// Fills a combo that has no choice with the first or second colour, keeps any choice made earlier,
// and then refreshes both samples.
void Frm홍수횡단::Form_Load() {
    if (Cbo홍수전색상->currentIndex() < 0) Cbo홍수전색상->setCurrentIndex(0);
    if (Cbo홍수후색상->currentIndex() < 0) Cbo홍수후색상->setCurrentIndex(1);
    Cbo홍수전색상_Click();
    Cbo홍수후색상_Click();
}

void Frm홍수횡단::Cbo홍수전색상_Click() { ShowColour(Cbo홍수전색상, Shape홍수전); }

void Frm홍수횡단::Cbo홍수후색상_Click() { ShowColour(Cbo홍수후색상, Shape홍수후); }

// The station count and spacing apply only to multiple mode. They follow the multiple option's
// checked state, so this one handler serves both options.
void Frm홍수횡단::Opt단일_Click() {
    const bool multiple = Opt복수->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl측점수, Lbl측점간격, Txt측점수, Txt측점간격})
        w->setEnabled(multiple);
}

void Frm홍수횡단::Opt복수_Click() { Opt단일_Click(); }

// Reads X texts downward from start, and Y texts one column to the right, until an X cell is empty
// or kMaxRows rows are read; three filled rows give three X/Y pairs.
bool Frm홍수횡단::DrawSection(const excel::Range& start, const cad::Point3& base, double baseLine, int color) {
    QStringList xs;
    QStringList ys;
    while (xs.size() < kMaxRows) {
        const QString x = start.Offset(static_cast<int>(xs.size()), 0).Text();
        if (x.isEmpty()) break;
        ys << start.Offset(static_cast<int>(xs.size()), 1).Text();
        xs << x;
    }
    // Returns false only when the first X cell is empty; that false is what ends the station loop.
    if (xs.isEmpty()) return false;
    // One point makes no polyline.
    if (xs.size() < 2) return true;
    // The strip is stepped through every row at once, before the vertices are computed.
    forms::ProgressStrip progress(static_cast<int>(xs.size()));
    for (qsizetype j = 0; j < xs.size(); ++j) progress.Step();
    // The X:Y ratio is read from the boxes again for every section; base.x and baseLine decide
    // where the section sits.
    const std::vector<double> vertices =
        FloodSectionVertices(xs, ys, base.x, baseLine, host::ParseLeadingNumber(Txt비율X->text()),
                             host::ParseLeadingNumber(Txt비율Y->text()));
    // The colour is set on the new polyline before it is updated.
    host::Finished(host::Doc().ModelSpace()->AddLightWeightPolyline(vertices), [color](cad::LWPolyline& added) {
        added.setColor(static_cast<std::int16_t>(color));
    })->Update();
    return true;
}

void Frm홍수횡단::Cmd확인_Click() {
    forms::SelectionAction action;
    action.options.selectionSets = {};
    action.select = [this]() -> cad::SelectionSetPtr {
        // The sections come from the workbook: without one there is no point to ask for.
        const std::shared_ptr<excel::Application> excel = host::ConnectToExcel();
        // Without a workbook connection no point is asked for and nothing is drawn.
        if (!excel) return nullptr;
        const cad::Point3 base = host::Doc().Utility()->GetPoint(QStringLiteral("선을 그릴 곳을 지정하시오."));
        // After the point is picked the host is brought forward, and a SnapGuard is taken on the
        // document and restored once drawing ends.
        HostToFrontTwice();
        forms::SnapGuard snaps(host::AcadDoc());
        if (Opt단일->isChecked()) {
            // Single mode draws one section, in the before colour.
            DrawSection(excel->ActiveCell(), base, base.y, ColourNumber(Cbo홍수전색상));
        } else {
            const excel::Range startCell = excel->ActiveCell();
            // The station count is floored, so 2.7 gives two stations; a zero or negative count
            // gives none.
            const double stations = std::floor(host::ParseLeadingNumber(Txt측점수->text()));
            const double spacing = host::ParseLeadingNumber(Txt측점간격->text());
            bool complete = true;
            // The loop stops at the first empty start cell, whether it is a before or an after
            // section, and the active cell is left where the loop stopped.
            for (int i = 0; i < stations && complete; ++i) {
                const double baseLine = base.y + i * spacing;
                complete = DrawSection(excel->ActiveCell(), base, baseLine, ColourNumber(Cbo홍수전색상));
                if (!complete) break;
                // Moving the active cell two columns right skips the X and Y columns that were
                // just read.
                excel->ActiveCell().Offset(0, 2).Select();
                complete = DrawSection(excel->ActiveCell(), base, baseLine, ColourNumber(Cbo홍수후색상));
                if (!complete) break;
                excel->ActiveCell().Offset(0, 2).Select();
            }
            // The original start cell is selected again only when every station was completed.
            if (complete) startCell.Select();
        }
        snaps.Restore();
        return nullptr;
    };
    // The finishing step brings the host forward again.
    action.finish = [] { HostToFrontTwice(); };
    forms::RunSelectionAction(this, std::move(action));
}

}  // namespace civil
