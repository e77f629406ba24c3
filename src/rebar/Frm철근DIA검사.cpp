/*
 * The diameter check window: a radius box, a check-list grid with its summary and Clear and To
 * Excel buttons, a finder frame and the OK and Close buttons. OK picks circles of the typed
 * radius, reads each through ReadBubble into list_ and shows the list; ShowList copies list_ into
 * the grid, and LayoutCheckList then sizes the grid and moves everything below it from the grid's
 * row count. The picked set is held in bubbles_ for the finder, which puts a check mark on each
 * held bubble whose mark, and unless "*" is typed, whose label match the finder boxes. Check
 * delete erases the check marks in the virtual screen, and Close deletes the held set and hides
 * the window.
 */
#include "rebar/Frm철근DIA검사.h"

#include "forms/FormControls.h"
#include "rebar/BubbleReader.h"

#include "forms/ActionFrame.h"
#include "forms/HandlerGuard.h"
#include "forms/ShowToolForm.h"
#include "host/ExcelRule.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/Topmost.h"
#include "host/VbString.h"
#include "platform/cad/Cad.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelError.h"
#include "platform/excel/Range.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace rebar {

namespace {

// Design sizes, twips.
constexpr double kOuterWidth = 3060;
constexpr double kFrameLeft = 360;
constexpr double kFrameWidth = 2460;
constexpr double kListFrameTop = 780;
// The grid's top within FrameList; the frames' and buttons' tops are measured within the window.
constexpr double kListTop = 270;
constexpr double kRowHeight = 250;
constexpr double kSummaryHeight = 300;
constexpr double kButtonHeight = 330;
constexpr double kFinderHeight = 1080;
constexpr double kOkHeight = 375;
constexpr double kStripWidth = 255;

// The four widths add up to 2200, inside the grid's 2220.
constexpr int kColumnWidths[DiameterCheckList::kColumns] = {700, 500, 500, 500};

void BringHostToFrontTwice() {
    host::BringHostToFront();
    host::BringHostToFront();
}

}  // namespace

Frm철근DIA검사::Frm철근DIA검사() : forms::ToolForm(QStringLiteral("Frm철근DIA검사")) { BuildControls(); }

void Frm철근DIA검사::BuildControls() {
    setWidth(kOuterWidth);
    setHeight(7000);
    MakeTitleStrip(QStringLiteral("사검경직근철"));
    // Label23 is the same widget as Lbl세로제목, renamed.
    Label23 = Lbl세로제목;
    Label23->setObjectName(QStringLiteral("Label23"));

    Frame옵션 = forms::MakeFrame(this, QStringLiteral("Frame옵션"), QStringLiteral("철근기호 원의 반지름"),
                                 {kFrameLeft, 60, kFrameWidth, 660});
    Label8 =
        forms::MakeLabel(Frame옵션, QStringLiteral("Label8"), QStringLiteral("원의 반지름"), {150, 300, 1100, 255});
    Txt원의반지름 =
        forms::MakeTextBox(Frame옵션, QStringLiteral("Txt원의반지름"), QStringLiteral("200"), {1300, 260, 1000, 300});
    Txt원의반지름->setAlignment(Qt::AlignCenter);

    FrameList = forms::MakeFrame(this, QStringLiteral("FrameList"), QStringLiteral("Check List"),
                                 {kFrameLeft, kListFrameTop, kFrameWidth, 2000});
    Grid = new ui::FlexGrid(FrameList);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setLeft(120);
    Grid->setTop(kListTop);
    Grid->setWidth(2220);
    // The starting height is LayoutCheckList's formula for two rows: 2 × 250 + 320 = 820.
    Grid->setHeight(2 * kRowHeight + 320);
    Grid->setRowHeightMin(kRowHeight);
    // The grid's click handlers are wrapped in the guard here; the buttons are guarded by
    // MakeGuardedButton.
    Grid->Click = [this] { forms::RunGuarded([this] { Grid_Click(); }); };
    Grid->DblClick = [this] { forms::RunGuarded([this] { Grid_DblClick(); }); };
    Txt오류 = forms::MakeTextBox(FrameList, QStringLiteral("Txt오류"), {}, {120, 900, 2220, kSummaryHeight});
    Txt오류->setReadOnly(true);
    CmdClear = forms::MakeGuardedButton(FrameList, QStringLiteral("CmdClear"), QStringLiteral("Clear"),
                                        {120, 1320, 1050, kButtonHeight}, [this] { CmdClear_Click(); });
    CmdExcel = forms::MakeGuardedButton(FrameList, QStringLiteral("CmdExcel"), QStringLiteral("To Excel"),
                                        {1290, 1320, 1050, kButtonHeight}, [this] { CmdExcel_Click(); });

    Frame철근찾기 = forms::MakeFrame(this, QStringLiteral("Frame철근찾기"), QStringLiteral("철근 찾기"),
                                     {kFrameLeft, 2900, kFrameWidth, kFinderHeight});
    Lbl기호 = forms::MakeLabel(Frame철근찾기, QStringLiteral("Lbl기호"), QStringLiteral("기호"), {150, 330, 450, 255});
    Txt철근번호 = forms::MakeTextBox(Frame철근찾기, QStringLiteral("Txt철근번호"), {}, {600, 290, 600, 300});
    Cmd찾기 = forms::MakeGuardedButton(Frame철근찾기, QStringLiteral("Cmd찾기"), QStringLiteral("철근 찾기"),
                                       {1260, 270, 1140, kButtonHeight}, [this] { Cmd찾기_Click(); });
    Lbl직경 = forms::MakeLabel(Frame철근찾기, QStringLiteral("Lbl직경"), QStringLiteral("직경"), {150, 700, 450, 255});
    Txt철근직경 = forms::MakeTextBox(Frame철근찾기, QStringLiteral("Txt철근직경"), {}, {600, 660, 600, 300});
    Txt철근직경->setToolTip(QStringLiteral(" * 표시를 하면 모든 직경을 찾아줌. "));
    Cmd체크삭제 = forms::MakeGuardedButton(Frame철근찾기, QStringLiteral("Cmd체크삭제"), QStringLiteral("Check 삭제"),
                                           {1260, 640, 1140, kButtonHeight}, [this] { Cmd체크삭제_Click(); });

    MakeCmd확인(QStringLiteral("철근선택"), {kFrameLeft, 4100, 1170, kOkHeight});
    MakeCmd취소({1650, 4100, 1170, kOkHeight}, QStringLiteral("닫  기"));
    setCancelHides(true);
    setTabOrder(Txt원의반지름, Txt철근번호);
    setTabOrder(Txt철근번호, Txt철근직경);
}

// The radius is the leading number of the box, so "200mm" reads as 200.
double Frm철근DIA검사::Radius() const { return host::ParseLeadingNumber(Txt원의반지름->text()); }

void Frm철근DIA검사::Form_Load() {
    // The caption is cleared first so that the layout below adds the shorter 240 to the window's
    // height.
    setCaption({});
    LayoutCheckList();
    Grid->setCols(DiameterCheckList::kColumns);
    // Prepare does not clear list_: rows from an earlier analysis stay and go on being counted
    // until Clear.
    list_.Prepare();
    ShowList();
    for (int c = 0; c < DiameterCheckList::kColumns; ++c) {
        Grid->setColAlignment(c, ui::FlexGrid::AlignCenterCenter);
        Grid->setColAlignmentFixed(c, ui::FlexGrid::AlignCenterCenter);
        Grid->setColWidth(c, kColumnWidths[c]);
    }
}

void Frm철근DIA검사::ShowList() {
    Grid->setCols(DiameterCheckList::kColumns);
    // The row count comes from the list, and every cell is written again, the empty row's
    // included.
    Grid->setRows(list_.GridRows());
    for (int r = 0; r < list_.GridRows(); ++r)
        for (int c = 0; c < DiameterCheckList::kColumns; ++c) Grid->setTextMatrix(r, c, list_.Cell(r, c));
    Txt오류->setText(list_.Summary());
    // The summary's colour is applied through the palette's Text role.
    QPalette colours = Txt오류->palette();
    colours.setColor(QPalette::Text, list_.SummaryColour());
    Txt오류->setPalette(colours);
}

void Frm철근DIA검사::LayoutCheckList() {
    CheckListLayout& l = layout_;
    // Reads the grid's row count, so ShowList must have run first for the layout to fit the list.
    const int rows = Grid->Rows();
    // 4 grid rows give 4 × 250 + 320 = 1320, then summaryTop 1650, buttonsTop 2070,
    // listFrameHeight 2520, finderTop 3420, okTop 4620 and a window of 5235 with no caption; 15
    // rows or more keep the list at 4070.
    l.listHeight = rows < 15 ? rows * kRowHeight + 320 : 4070;
    l.summaryTop = kListTop + l.listHeight + 60;
    l.buttonsTop = l.summaryTop + kSummaryHeight + 120;
    l.listFrameHeight = l.buttonsTop + kButtonHeight + 120;
    l.finderTop = kListFrameTop + l.listFrameHeight + 120;
    l.okTop = l.finderTop + kFinderHeight + 120;
    // A window with a caption is given 640 below the OK row instead of 240.
    l.windowHeight = l.okTop + kOkHeight + (Caption().isEmpty() ? 240 : 640);
    l.stripHeight = l.windowHeight + 60;

    Grid->setHeight(l.listHeight);
    Place(Txt오류, {120, l.summaryTop, 2220, kSummaryHeight});
    Place(CmdClear, {120, l.buttonsTop, 1050, kButtonHeight});
    Place(CmdExcel, {1290, l.buttonsTop, 1050, kButtonHeight});
    Place(FrameList, {kFrameLeft, kListFrameTop, kFrameWidth, l.listFrameHeight});
    Place(Frame철근찾기, {kFrameLeft, l.finderTop, kFrameWidth, kFinderHeight});
    Place(Cmd확인, {kFrameLeft, l.okTop, 1170, kOkHeight});
    Place(Cmd취소, {1650, l.okTop, 1170, kOkHeight});
    setHeight(l.windowHeight);
    // The strip reaches 60 twips below the window's height.
    Place(Img세로그라, {0, 0, kStripWidth, l.stripHeight});
}

void Frm철근DIA검사::Cmd확인_Click() {
    const double radius = Radius();
    bool picked = false;
    bool finished = false;

    forms::SelectionAction analysis;
    analysis.options.suspendsSnaps = true;
    analysis.options.updatesEach = false;
    // The bubble set stays for the finder; the sets each bubble is read through go, also after
    // a failure halfway through a bubble.
    analysis.options.selectionSets = {MarkSetName, LabelSetName};
    analysis.select = [&]() -> cad::SelectionSetPtr {
        // bubbles_ is replaced on each analysis, and the set named BubbleSetName stays in the
        // drawing.
        bubbles_ = SelectBubbles(BubbleSetName, radius);
        // With no circle picked, picked stays false: the list is left as it was and finish does
        // nothing.
        if (bubbles_->Count() == 0) return nullptr;
        picked = true;
        // Form_Load runs only once circles are picked, so the grid is reset just before the
        // reading.
        Form_Load();
        ZoomToBubbles(bubbles_, radius);
        return bubbles_;
    };
    analysis.step = [&](const cad::EntityPtr& bubble) {
        // A bubble without a mark is skipped; ReadBubble reads the label too.
        if (const std::optional<BubbleReading> read = ReadBubble(bubble, radius, MarkSetName, LabelSetName))
            list_.Record(read->Mark, read->Diameter);
    };
    analysis.finish = [&] {
        if (!picked) return;
        list_.Finish();
        finished = true;
    };
    forms::RunSelectionAction(this, analysis);

    // What was counted before a failure stays, as a finished list.
    if (picked && !finished) list_.Finish();
    if (picked) ShowList();
    // The caption is set even when nothing was picked, and the layout after it takes the taller
    // window.
    setCaption(AnalysedCaption);
    LayoutCheckList();
    // At the top of the screen, below the host's title bar when it would reach over it.
    setTop(0);
    const QRect atTop = ui::toPixels(GeometryTwips());
    // The rectangle is turned into twips again only when it had to move off the host's title bar.
    if (const QRect clear = forms::ClearOfHostTitleBar(atTop); clear != atTop) setGeometryTwips(ui::toTwips(clear));
    show();
    host::SetTopmost(this, -1);
    BringHostToFrontTwice();
}

void Frm철근DIA검사::CmdClear_Click() {
    list_.Clear();
    ShowList();
    LayoutCheckList();
}

void Frm철근DIA검사::CmdExcel_Click() {
    try {
        host::RereadAcadDoc();
    } catch (const cad::Error&) {
        // the copy needs no drawing
    }
    const std::shared_ptr<excel::Application> xl = host::ConnectToExcel();
    // Without Excel nothing is written.
    if (!xl) return;
    std::optional<excel::Range> origin;
    try {
        origin = xl->ActiveCell();
    } catch (const excel::Error& e) {
        // Any Excel error but a missing workbook goes on to the button's guard.
        if (e.kind() != excel::Error::Kind::NoWorkbook) throw;
        ui::MsgBox({.text = host::NoWorkbookMessage, .buttons = ui::Buttons::OK});
        return;
    }
    const int rows = Grid->Rows();
    // The far corner first: a list that does not fit below the active cell writes nothing.
    origin->Offset(rows - 1, DiameterCheckList::kColumns - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < DiameterCheckList::kColumns; ++c) origin->Offset(r, c).setValue(Grid->TextMatrix(r, c));
}

void Frm철근DIA검사::Grid_Click() {
    const int row = Grid->Row();
    // The header row, or no current row at all, leaves the finder boxes as they are.
    if (row < 1 || row >= Grid->Rows()) return;
    Txt철근번호->setText(Grid->TextMatrix(row, 0));
    Txt철근직경->setText(Grid->TextMatrix(row, 1));
}

void Frm철근DIA검사::Grid_DblClick() {
    const std::optional<bool> ascending = list_.ResortAscending();
    if (!ascending) return;
    // The column is the grid's current one; the direction comes from the diameters only.
    list_.Sort(Grid->Col(), *ascending);
    ShowList();
}

cad::SelectionSetPtr Frm철근DIA검사::HeldBubbles() const {
    if (!bubbles_) return nullptr;
    try {
        // Each bubble is touched so that a deleted set or an erased circle shows up here and not
        // halfway through the finder.
        for (int i = 0; i < bubbles_->Count(); ++i) BubbleCentre(bubbles_->Item(i));
    } catch (const cad::Error& e) {
        // Either case gives nothing to step through; any other error is rethrown.
        if (e.kind() == cad::ErrorKind::SetDeleted || e.kind() == cad::ErrorKind::ObjectErased) return nullptr;
        throw;
    }
    return bubbles_;
}

void Frm철근DIA검사::Cmd찾기_Click() {
    const QString mark = Txt철근번호->text();
    const QString diameter = host::Trim(Txt철근직경->text());
    // A "*", blanks trimmed, stands for any diameter.
    const bool anyDiameter = diameter == QStringLiteral("*");
    double radius = 0;
    bool refused = false;

    forms::SelectionAction finder;
    finder.options.hostToFront = 0;
    finder.options.hidesWindow = false;
    finder.options.suspendsSnaps = true;
    finder.options.updatesEach = false;
    finder.options.selectionSets = {MarkSetName, LabelSetName};
    finder.check = [&] {
        // Both boxes must hold text; a refusal also keeps the host from being brought to the
        // front.
        if (!mark.isEmpty() && !Txt철근직경->text().isEmpty()) return true;
        ui::MsgBox({.text = QStringLiteral("Check List에서 철근을  \r\n\r\n먼저 선택하시오.  "),
                    .title = QStringLiteral("철근 선택 오류"),
                    .icon = ui::Icon::Information,
                    .buttons = ui::Buttons::OK});
        refused = true;
        return false;
    };
    finder.select = [&] {
        // The radius is read at the time of the search, not of the analysis.
        radius = Radius();
        return HeldBubbles();
    };
    finder.step = [&](const cad::EntityPtr& bubble) {
        const PlanPoint centre = BubbleCentre(bubble);
        const std::optional<MarkReading> read = ReadBarMark(centre, radius, MarkSetName);
        // The mark must equal the finder box exactly, untrimmed.
        if (read && read->mark == mark) {
            bool matches = true;
            if (!anyDiameter) {
                const QString label =
                    ReadDiameterLabel(centre, radius, read->rotation, LabelSetName).value_or(QString());
                // The label set goes right after each read, the mark set at the end of each
                // bubble.
                host::DeleteSelectionSetIfExists(LabelSetName);
                matches = label == diameter;
            }
            if (matches) {
                // The check-mark block is defined the first time it is needed.
                if (!HasCheckMarkBlock()) DefineCheckMarkBlock();
                InsertCheckMark(centre, radius)->Update();
            }
        }
        host::DeleteSelectionSetIfExists(MarkSetName);
    };
    forms::RunSelectionAction(this, finder);
    if (!refused) BringHostToFrontTwice();
}

void Frm철근DIA검사::Cmd체크삭제_Click() {
    forms::SelectionAction eraser;
    eraser.options.hidesWindow = false;
    eraser.options.updatesEach = false;
    eraser.options.selectionSets = {EraserSetName};
    eraser.select = [&]() -> cad::SelectionSetPtr {
        host::DeleteSelectionSetIfExists(EraserSetName);
        cad::Document& doc = host::Doc();
        // VSMIN and VSMAX are the corners of the current viewport's virtual screen, so only check
        // marks inside it are taken.
        const cad::Point3 low = doc.GetVariable(QStringLiteral("vsmin")).toPoint();
        const cad::Point3 high = doc.GetVariable(QStringLiteral("vsmax")).toPoint();
        const cad::SelectionSetPtr marks = doc.SelectionSets()->Add(EraserSetName);
        // Only INSERTs of the check-mark block.
        marks->Select(cad::SelectCrossing, low, high, {0, 2}, {"INSERT", kCheckMarkInsertName});
        marks->Erase();
        host::App().Update();
        marks->Delete();
        // The erasing happens inside select; returning nothing leaves the action no bubbles to
        // step through.
        return nullptr;
    };
    forms::RunSelectionAction(this, eraser);
    BringHostToFrontTwice();
}

void Frm철근DIA검사::Cmd취소_Click() {
    // Once the set is deleted and bubbles_ dropped, the finder has nothing to search until the
    // next analysis.
    host::DeleteSelectionSetIfExists(BubbleSetName);
    bubbles_.reset();
    hide();
    BringHostToFrontTwice();
}

}  // namespace rebar
