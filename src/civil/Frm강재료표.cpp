/*
 * Runs the steel schedule window: a grid of schedule rows edited through a line editor laid over
 * the current cell, with option, help and drawing-setting panels below it and a column of command
 * buttons beside it. Each commit writes the editor's text into its cell and weighs the row,
 * showing any weighing message and, where the result asks, sending the user back into the size
 * cell. Opening a file clears the grid and replays that same commit for every read row, while
 * openReport_ and openNotes_ gather the messages into one report. Draw reads the drawing settings,
 * asks the host for the table corner and draws the planned table.
 */
#include "civil/Frm강재료표.h"

#include "civil/Frm강재료표View.h"
#include "civil/HostFront.h"
#include "civil/SectionWeightFile.h"
#include "civil/SteelEditRules.h"
#include "civil/SteelScheduleFile.h"
#include "civil/SteelTablePlan.h"
#include "civil/SteelWeighing.h"

#include "forms/HandlerGuard.h"
#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"
#include "forms/ToolForms.h"
#include "host/Cp949File.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace civil {

namespace {

// Height in twips of the panel under the grid; Form_Resize subtracts it, with 700 more, from the
// window height to size the grid.
constexpr double kPicHeight = 1875;
constexpr double kSideButtonHeight = 315;
// The final width in twips of each schedule column, set after Form_Load has first given every
// column 1000.
constexpr int kColumnWidths[ScheduleColumns] = {2000, 1700, 1000, 1000, 1000, 1000, 1200};

template <class W>
W* Named(W* widget, const QString& name, const QRectF& place) {
    // Sets the design name as objectName, places the widget in twips within its parent, and
    // returns the same typed pointer.
    widget->setObjectName(name);
    forms::ToolForm::Place(widget, place);
    return widget;
}

}  // namespace

// ---- the cell editor and the grid's cells ---------------------------------------------

void CellEditor::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Return, Enter and Escape are consumed and passed on as 13 or 27, but only when a KeyPress
    // handler is set. Every other key, and these three without a handler, edit the text as usual.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && KeyPress) {
        event->accept();
        KeyPress(key == Qt::Key_Escape ? 27 : 13);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a visible editor reports the lost focus, so focus leaving a hidden editor commits
    // nothing.
    if (LostFocus && isVisible()) LostFocus();
}

// Adapts the grid to the cell interface read and changed by the shared rules (FillOnEnter,
// CommitEdit, WeighRow, DeleteRows, the file writer), forwarding each call to the grid.
int FlexGridCells::Rows() const { return grid_.Rows(); }
void FlexGridCells::setRows(int rows) { grid_.setRows(rows); }
QString FlexGridCells::TextMatrix(int row, int col) const { return grid_.TextMatrix(row, col); }
void FlexGridCells::setTextMatrix(int row, int col, const QString& text) { grid_.setTextMatrix(row, col, text); }
void FlexGridCells::RemoveItem(int row) { grid_.RemoveItem(row); }
// A blank row is inserted by adding an empty item at that row index.
void FlexGridCells::InsertBlankRow(int row) { grid_.AddItem(QString(), row); }

// ---- the window -------------------------------------------------------------------------

Frm강재료표::Frm강재료표() : forms::ToolForm(QStringLiteral("Frm강재료표")) { BuildControls(); }

void Frm강재료표::BuildControls() {
    // All sizes and places below are in twips.
    setCaption(QStringLiteral("강재료표 입력"));
    setBorderStyle(forms::BorderFixedSingle);
    setWidth(9465);
    setHeight(6010);

    Grid = new ui::FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setFixedCols(0);
    Grid->setFixedRows(1);
    Grid->setLeft(60);
    Grid->setTop(60);
    Grid->setWidth(9225);
    Grid->setHeight(3435);
    // Every grid event runs through RunGuarded, as do the handlers of the editor and the option
    // buttons.
    Grid->DblClick = [this] { forms::RunGuarded([this] { Grid_DblClick(); }); };
    Grid->KeyPress = [this](int code) { forms::RunGuarded([this, code] { Grid_KeyPress(code); }); };
    Grid->EnterCell = [this] { forms::RunGuarded([this] { Grid_EnterCell(); }); };
    Grid->LeaveCell = [this] { forms::RunGuarded([this] { Grid_LeaveCell(); }); };
    Grid->SelChange = [this] { forms::RunGuarded([this] { Grid_SelChange(); }); };
    // The cell adapter wraps the grid, so it can only be built once the grid exists.
    cells_ = std::make_unique<FlexGridCells>(*Grid);

    // The editor starts hidden; PlaceEditor moves it over the current cell before each use.
    TxtInput = Named(new CellEditor(this), QStringLiteral("TxtInput"), {60, 60, 1000, 240});
    TxtInput->hide();
    TxtInput->KeyPress = [this](int code) { forms::RunGuarded([this, code] { TxtInput_KeyPress(code); }); };
    TxtInput->LostFocus = [this] { forms::RunGuarded([this] { TxtInput_LostFocus(); }); };

    Pic옵션 = Named(new QWidget(this), QStringLiteral("Pic옵션"), {60, 3540, 8115, kPicHeight});

    Frame엔터 = Named(new QGroupBox(QStringLiteral("엔터키를 누르면"), Pic옵션), QStringLiteral("Frame엔터"),
                      {0, 0, 1620, 1335});
    Opt오른쪽으로 = Named(new QRadioButton(QStringLiteral("오른쪽으로"), Frame엔터), QStringLiteral("Opt오른쪽으로"),
                          {150, 360, 1380, 300});
    Opt아래로 = Named(new QRadioButton(QStringLiteral("아래로"), Frame엔터), QStringLiteral("Opt아래로"),
                      {150, 780, 1380, 300});
    connect(Opt오른쪽으로, &QRadioButton::clicked, this,
            [this] { forms::RunGuarded([this] { Opt오른쪽으로_Click(); }); });
    connect(Opt아래로, &QRadioButton::clicked, this, [this] { forms::RunGuarded([this] { Opt아래로_Click(); }); });

    Frame도움말 =
        Named(new QGroupBox(QStringLiteral("도움말"), Pic옵션), QStringLiteral("Frame도움말"), {1680, 0, 3960, 1335});
    const QString firstHelp = QStringLiteral("도움말을 한번 보세요..^^");
    QLineEdit** helpLines[] = {&Txt도움말1, &Txt도움말2, &Txt도움말3};
    // Three read-only lines that never take focus. Grid_EnterCell replaces this first text with
    // the help for the entered column.
    for (int i = 0; i < 3; ++i) {
        *helpLines[i] = Named(new QLineEdit(firstHelp, Frame도움말), QStringLiteral("Txt도움말%1").arg(i + 1),
                              {120, 270 + i * 330.0, 3720, 300});
        (*helpLines[i])->setReadOnly(true);
        (*helpLines[i])->setFocusPolicy(Qt::NoFocus);
    }

    Frame도면설정 = Named(new QGroupBox(QStringLiteral("도면설정 (Units : mm,ea)"), Pic옵션),
                          QStringLiteral("Frame도면설정"), {5700, 0, 2400, 1815});
    struct Setting {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QLineEdit** box;
        const char* boxName;
        const char* text;
    };
    // Each setting pairs a label with a box. The defaults are scale 1, text height 2.5, row
    // spacing 8 and at most 52 rows, laid out 375 twips apart from top 300.
    const Setting settings[] = {
        {&Lbl스케일, "Lbl스케일", "도면스케일", &Txt스케일, "Txt스케일", "1"},
        {&Lbl글자크기, "Lbl글자크기", "글 자 크 기", &Txt글자크기, "Txt글자크기", "2.5"},
        {&Lbl줄간격, "Lbl줄간격", "줄   간   격", &Txt줄간격, "Txt줄간격", "8"},
        {&Lbl줄갯수, "Lbl줄갯수", "최대줄갯수", &Txt줄갯수, "Txt줄갯수", "52"},
    };
    for (int i = 0; i < 4; ++i) {
        const double top = 300 + i * 375.0;
        *settings[i].label = Named(new QLabel(QString::fromUtf8(settings[i].caption), Frame도면설정),
                                   QString::fromUtf8(settings[i].labelName), {120, top + 30, 1200, 255});
        *settings[i].box = Named(new QLineEdit(QString::fromUtf8(settings[i].text), Frame도면설정),
                                 QString::fromUtf8(settings[i].boxName), {1380, top, 900, 300});
        (*settings[i].box)->setAlignment(Qt::AlignCenter);
    }
    // Changing the row spacing recomputes the maximum row count. A text for which
    // RowCountForHeight gives no value leaves the count as it was.
    connect(Txt줄간격, &QLineEdit::textChanged, this, [this] { forms::RunGuarded([this] { Txt줄간격_Change(); }); });

    Cmd한칸삭제 = MakeButton(QStringLiteral("Cmd한칸삭제"), QStringLiteral("한칸삭제 [←]"), {0, 0, 0, 0},
                             [this] { Cmd한칸삭제_Click(); });
    Cmd한줄삭제 = MakeButton(QStringLiteral("Cmd한줄삭제"), QStringLiteral("행삭제 [Alt+&D]"), {0, 0, 0, 0},
                             [this] { Cmd한줄삭제_Click(); });
    Cmd한줄삽입 = MakeButton(QStringLiteral("Cmd한줄삽입"), QStringLiteral("행삽입 [Alt+&I]"), {0, 0, 0, 0},
                             [this] { Cmd한줄삽입_Click(); });
    const QRectF rowButtons[] = {{0, 1440, 1800, 375}, {1860, 1440, 1860, 375}, {3780, 1440, 1860, 375}};
    QPushButton* rowCommands[] = {Cmd한칸삭제, Cmd한줄삭제, Cmd한줄삽입};
    // The row buttons are created on the form and moved into the option panel. Qt hides a widget
    // that is given a new parent until it is shown again, which is why show() follows.
    for (int i = 0; i < 3; ++i) {
        rowCommands[i]->setParent(Pic옵션);
        Place(rowCommands[i], rowButtons[i]);
        rowCommands[i]->show();
    }

    CmdClear = MakeButton(QStringLiteral("CmdClear"), QStringLiteral("Clear"), {}, [this] { CmdClear_Click(); });
    CmdView = MakeButton(QStringLiteral("CmdView"), QStringLiteral("View"), {}, [this] { CmdView_Click(); });
    CmdDraw = MakeButton(QStringLiteral("CmdDraw"), QStringLiteral("Draw"), {}, [this] { CmdDraw_Click(); });
    CmdOpen = MakeButton(QStringLiteral("CmdOpen"), QStringLiteral("Open"), {}, [this] { CmdOpen_Click(); });
    CmdSave = MakeButton(QStringLiteral("CmdSave"), QStringLiteral("Save"), {}, [this] { CmdSave_Click(); });
    CmdExit = MakeButton(QStringLiteral("CmdExit"), QStringLiteral("Exit"), {}, [this] { CmdExit_Click(); });
    QPushButton* side[] = {CmdClear, CmdView, CmdDraw, CmdOpen, CmdSave, CmdExit};
    // The six side buttons stack 315 twips apart, at tops 3540, 3855, 4170 and so on.
    for (int i = 0; i < 6; ++i) Place(side[i], {8235, 3540 + i * kSideButtonHeight, 1035, kSideButtonHeight});
}

void Frm강재료표::Form_Load() {
    // Resets the grid to the header row plus one empty data row, with the cursor on its first cell
    // and Enter set to move right.
    TxtInput->hide();
    Opt오른쪽으로->setChecked(true);
    Grid->setCols(ScheduleColumns);
    Grid->setRows(2);
    Grid->Clear();
    for (int c = 0; c < ScheduleColumns; ++c) {
        Grid->setTextMatrix(0, c, ScheduleHeaders()[c]);
        Grid->setColWidth(c, 1000);
        Grid->setColAlignment(c, ui::FlexGrid::AlignCenterCenter);
        Grid->setColAlignmentFixed(c, ui::FlexGrid::AlignCenterCenter);
    }
    for (int c = 0; c < ScheduleColumns; ++c) Grid->setColWidth(c, kColumnWidths[c]);
    // The length, quantity and weight columns are right-aligned; all others stay centred.
    for (int c : {ColLength, ColQuantity, ColWeight}) Grid->setColAlignment(c, ui::FlexGrid::AlignRightCenter);
    Grid->setRow(1);
    Grid->setCol(0);
}

void Frm강재료표::resizeEvent(QResizeEvent* event) {
    forms::ToolForm::resizeEvent(event);
    // The layout runs through RunQuietly on every resize.
    forms::RunQuietly([this] { Form_Resize(); });
}

void Frm강재료표::Form_Resize() {
    // A minimized window, or a resize before BuildControls has made the panel, changes nothing.
    if (isMinimized() || Pic옵션 == nullptr) return;
    // The grid gets what remains after the panel and a 700-twip margin. At the first height of
    // 6010 that is 6010 − 1875 − 700 = 3435, the grid's first height, which puts the panel at top
    // 60 + 3435 + 50 = 3545.
    const double gridHeight = Height() - kPicHeight - 700;
    // A window too short for any grid keeps its last layout.
    if (gridHeight <= 0) return;
    Grid->setHeight(gridHeight);
    const double top = Grid->Top() + gridHeight + 50;
    QRectF pic(60, top, 8115, kPicHeight);
    Place(Pic옵션, pic);
    QPushButton* side[] = {CmdClear, CmdView, CmdDraw, CmdOpen, CmdSave, CmdExit};
    for (int i = 0; i < 6; ++i) Place(side[i], {8235, top + i * kSideButtonHeight, 1035, kSideButtonHeight});
}

// ---- the editor over the grid -----------------------------------------------------------

void Frm강재료표::PlaceEditor() {
    const int row = Grid->Row();
    const int col = Grid->Col();
    // The editor sits 60 twips inside the cell and is as tall as the header row, less the same 60.
    Place(TxtInput, {Grid->Left() + Grid->ColPos(col) + 60, Grid->Top() + Grid->RowPos(row) + 60,
                     Grid->ColWidth(col) - 60, Grid->RowHeight(0) - 60});
    // The file keeps each field in a column of its own width; the editor keeps texts to it.
    const int width = FieldWidth(col);
    // A column with no field width (zero or less) gets a limit of 32767 characters.
    TxtInput->setMaxLength(width > 0 ? width : 32767);
}

void Frm강재료표::OpenEditor(const QString& text) {
    TxtInput->setText(text);
    TxtInput->show();
    TxtInput->raise();
    TxtInput->setFocus();
    // The cursor goes to the end of the text, so typing continues it.
    TxtInput->setCursorPosition(static_cast<int>(text.size()));
}

void Frm강재료표::Grid_DblClick() {
    EditRow = static_cast<std::int16_t>(Grid->Row());
    EditColumn = static_cast<std::int16_t>(Grid->Col());
    // The header row and the weight column are never edited by hand; the weight is filled in by
    // weighing.
    if (EditRow == 0 || EditColumn == ColWeight) return;
    PlaceEditor();
    // An editor that is already open keeps its text instead of being restarted.
    if (TxtInput->isVisible()) return;
    OpenEditor(Grid->TextMatrix(EditRow, EditColumn));
}

void Frm강재료표::Grid_KeyPress(int code) {
    EditRow = static_cast<std::int16_t>(Grid->Row());
    EditColumn = static_cast<std::int16_t>(Grid->Col());
    if (EditRow == 0 || EditColumn == ColWeight) return;
    if (code == 13) {
        // Enter on the remark column only moves the cursor. On any other column, FillOnEnter fills
        // the cell, the row is committed and weighed, and then the cursor moves.
        if (EditColumn == ColRemark) {
            MoveAfterEnter(EditColumn);
            return;
        }
        FillOnEnter(Cells(), EditRow, EditColumn);
        TxtInput_LostFocus();
        MoveAfterEnter(EditColumn);
        return;
    }
    // Backspace clears the cell, as the one-cell delete button does.
    if (code == 8) {
        Cmd한칸삭제_Click();
        return;
    }
    const QChar typed(static_cast<char16_t>(code));
    // A character the column does not accept is dropped. An accepted one opens the editor with the
    // start text that EditorStartText gives for that column and character.
    if (!AcceptsTypedCharacter(EditColumn, typed)) return;
    PlaceEditor();
    if (TxtInput->isVisible()) return;
    OpenEditor(EditorStartText(EditColumn, typed));
}

void Frm강재료표::TxtInput_KeyPress(int code) {
    // Escape puts the cell's own text back into the editor, so the commit that follows leaves the
    // cell unchanged.
    if (code == 27) TxtInput->setText(Grid->TextMatrix(EditRow, EditColumn));
    // The grid takes the focus: the editor's text is committed and the row weighed. Where
    // no focus event comes (the window is not active), the commit runs here.
    const int commits = commits_;
    if (Grid->isVisible()) Grid->SetFocus();
    // Every commit raises commits_. If the counter has not moved, focusing the grid brought no
    // commit, so one runs here.
    if (commits_ == commits) TxtInput_LostFocus();
    if (code == 13) MoveAfterEnter(EditColumn);
}

void Frm강재료표::TxtInput_LostFocus() {
    // Hiding the editor moves the focus away from it again; one commit is enough.
    if (committing_) return;
    // committing_ stays set until the Reset below clears it on the way out, even when an exception
    // is thrown.
    committing_ = true;
    ++commits_;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{committing_};
    // Only a visible editor's text is committed, to the row and column saved when editing began.
    // The current row is weighed either way.
    if (TxtInput->isVisible()) {
        CommitEdit(Cells(), EditRow, EditColumn, Grid->Col(), TxtInput->text());
        TxtInput->hide();
    }
    const int row = Grid->Row();
    std::vector<RefusedTableLine> refused;
    // Lines of the program folder's tables that could not be read are collected here and passed on
    // to be noted.
    const WeighResult result = WeighRow(Cells(), row, host::ProgramFolder(), &refused);
    NoteRefusedTableLines(refused);
    const auto box = WeighMessage(result, Grid->TextMatrix(row, ColSize));
    // While a file is being opened, each message is queued with its row and size text, and the row
    // is never sent back to the size cell. The caller reports all queued messages after its loop.
    if (openReport_) {
        if (box) openReport_->push_back({row, result, Grid->TextMatrix(row, ColSize)});
        return;
    }
    if (box) ui::MsgBox(*box);
    // When SendsBackToSpec holds for the result, the cursor moves to the size column and the
    // editor reopens there.
    if (SendsBackToSpec(result)) {
        Grid->setCol(ColSize);
        Grid_DblClick();
    }
}

void Frm강재료표::NoteRefusedTableLines(const std::vector<RefusedTableLine>& refused) {
    for (const RefusedTableLine& line : refused) {
        // Each refused line is noted only once while the window lives; a line already in
        // notedTableLines_ is skipped.
        if (!notedTableLines_.insert(line).second) continue;
        const QString note = RefusedLineNote(line.table, line.line);
        // During an open, the note joins the open's list; otherwise it shows at once as a warning.
        if (openNotes_)
            openNotes_->append(note);
        else
            ui::MsgBox({.text = note, .title = QStringLiteral("강재료표"), .icon = ui::Icon::Warning});
    }
}

bool Frm강재료표::DownwardEnter() const { return Opt아래로->isChecked(); }

void Frm강재료표::MoveAfterEnter(int column) {
    // A move after a message that sent the user back into the size text would be lost in the
    // editor, as the key would.
    if (TxtInput->isVisible()) return;
    // With the downward option, Enter moves one row down in the same column; otherwise it moves
    // one column right. On the remark column it moves a row down and, when going right, also 4
    // columns left.
    if (column == ColRemark) {
        MoveCursor(1, DownwardEnter() ? 0 : -4);
    } else if (DownwardEnter()) {
        MoveCursor(1, 0);
    } else {
        MoveCursor(0, 1);
    }
}

void Frm강재료표::MoveCursor(int rows, int columns) {
    // The row is kept within 1 to Rows() − 1 and the column within the schedule's columns, so a
    // move past an edge stays on the edge cell and never adds a row.
    const int row = std::clamp(Grid->Row() + rows, 1, Grid->Rows() - 1);
    const int col = std::clamp(Grid->Col() + columns, 0, ScheduleColumns - 1);
    // The row and column are set only when they actually change.
    if (row != Grid->Row()) Grid->setRow(row);
    if (col != Grid->Col()) Grid->setCol(col);
}

void Frm강재료표::Grid_EnterCell() {
    // HelpLines gives three texts for the column, one for each help line.
    const auto lines = HelpLines(Grid->Col());
    Txt도움말1->setText(lines[0]);
    Txt도움말2->setText(lines[1]);
    Txt도움말3->setText(lines[2]);
}

void Frm강재료표::Grid_LeaveCell() {
    // Leaving the size column checks its text against the specification and shows any resulting
    // message.
    if (Grid->Col() != ColSize) return;
    if (const auto box = SpecCheck(Grid->TextMatrix(Grid->Row(), ColSize))) ui::MsgBox(*box);
}

void Frm강재료표::Grid_SelChange() {
    // Moving the selection hides the editor, except while a commit is running, since the commit
    // hides the editor itself.
    if (!committing_) TxtInput->hide();
}

void Frm강재료표::Opt아래로_Click() {
    if (Grid->isVisible()) Grid->SetFocus();
}

void Frm강재료표::Opt오른쪽으로_Click() {
    if (Grid->isVisible()) Grid->SetFocus();
}

void Frm강재료표::Txt줄간격_Change() {
    if (const auto count = RowCountForHeight(Txt줄간격->text())) Txt줄갯수->setText(*count);
}

// ---- row commands -----------------------------------------------------------------------

void Frm강재료표::Cmd한칸삭제_Click() {
    const int row = Grid->Row();
    const int col = Grid->Col();
    // The header row is never cleared. Clearing a size, length or quantity also empties that row's
    // weight.
    if (row >= 1) {
        Grid->setTextMatrix(row, col, QString());
        if (col == ColSize || col == ColLength || col == ColQuantity) Grid->setTextMatrix(row, ColWeight, QString());
    }
    Grid->SetFocus();
}

void Frm강재료표::Cmd한줄삭제_Click() {
    // The whole selection from Row to RowSel is deleted. RefusedOnLastRow brings its message
    // instead.
    if (DeleteRows(Cells(), Grid->Row(), Grid->RowSel()) == RowCommandResult::RefusedOnLastRow)
        ui::MsgBox(DeleteRefusedMessage());
    Grid->SetFocus();
}

void Frm강재료표::Cmd한줄삽입_Click() {
    // Inserts rows over the same selection range, and is refused in the same case.
    if (InsertRows(Cells(), Grid->Row(), Grid->RowSel()) == RowCommandResult::RefusedOnLastRow)
        ui::MsgBox(InsertRefusedMessage());
    Grid->SetFocus();
}

// ---- Clear, files, View, Draw, Exit -----------------------------------------------------

bool Frm강재료표::CmdClear_Click() {
    // With only the header and one row, the grid is cleared without asking. Otherwise any answer
    // but OK keeps the grid and returns false, which stops CmdOpen.
    if (Grid->Rows() > 2 && ui::MsgBox(ClearQuestion()) != ui::Answer::OK) return false;
    Grid->Clear();
    Form_Load();
    return true;
}

namespace {

// The open and save dialogs both use the schedule file filter and default extension.
ui::FileDialogRequest ScheduleDialog() { return {.filter = ScheduleFileFilter, .defaultExt = ScheduleFileExtension}; }

void ReportFileError(const host::FileError& error) {
    // The message shows the error's text, an empty line and the file's path.
    ui::MsgBox({.text = QString::fromUtf8(error.what()) + QStringLiteral("\r\n\r\n") + error.path(),
                .title = QStringLiteral("강재료표"),
                .icon = ui::Icon::Critical});
}

}  // namespace

void Frm강재료표::CmdOpen_Click() {
    // What the grid held before the clear, for a file that turns out unreadable: the user
    // agreed to give the schedule up for a file, not for nothing.
    std::vector<std::array<QString, ScheduleColumns>> before(static_cast<std::size_t>(Grid->Rows()));
    // Every row is copied, header included; the restore below writes back only from row 1, as
    // Form_Load has already rewritten the header.
    for (int r = 0; r < Grid->Rows(); ++r)
        for (int c = 0; c < ScheduleColumns; ++c) before[static_cast<std::size_t>(r)][c] = Grid->TextMatrix(r, c);
    // A schedule the user chose to keep is never mixed with a file.
    if (!CmdClear_Click()) return;
    std::optional<QString> path;
    while (true) {
        // The dialog comes back until the user picks an existing file or cancels; a cancel leaves
        // the grid cleared.
        path = ui::ShowOpen(ScheduleDialog());
        if (!path) return;
        if (QFileInfo(*path).isFile()) break;
    }
    ScheduleFileContents file;
    try {
        file = ReadScheduleFile(*path);
    } catch (const host::FileError& error) {
        // For an unreadable file, the old row count and texts come back before the error is shown.
        Grid->setRows(static_cast<int>(before.size()));
        for (int r = 1; r < Grid->Rows(); ++r)
            for (int c = 0; c < ScheduleColumns; ++c)
                Grid->setTextMatrix(r, c, before[static_cast<std::size_t>(r)][c]);
        ReportFileError(error);
        return;
    }
    const std::vector<ScheduleFields>& rows = file.rows;
    // One header row, one row per file row, and one empty row after them.
    Grid->setRows(static_cast<int>(rows.size()) + 2);
    // A file of many faulty rows would otherwise bring one box per row; they are named
    // together once the file is read, and the cursor waits on the first of them.
    std::vector<ReportedRow> reported;
    QStringList notes;
    if (!file.notice.isEmpty()) notes << file.notice;
    // Set during the replay so that each commit queues its message and its notes; the Reset clears
    // both on any exit, including an exception.
    openReport_ = &reported;
    openNotes_ = &notes;
    struct Reset {
        Frm강재료표& form;
        ~Reset() {
            form.openReport_ = nullptr;
            form.openNotes_ = nullptr;
        }
    } reset{*this};
    for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
        const ScheduleFields& fields = rows[static_cast<std::size_t>(i - 1)];
        // Only the first six fields are copied, and an empty field leaves its cell empty. Each row
        // is then made current and committed, which weighs it.
        for (int c = 0; c < 6; ++c)
            if (!fields[static_cast<std::size_t>(c)].isEmpty())
                Grid->setTextMatrix(i, c, fields[static_cast<std::size_t>(c)]);
        Grid->setRow(i);
        TxtInput_LostFocus();
    }
    // Cleared before the messages are shown, so that later commits show their own boxes again.
    openReport_ = nullptr;
    openNotes_ = nullptr;
    if (!notes.isEmpty())
        ui::MsgBox({.text = notes.join(QStringLiteral("\r\n")),
                    .title = QStringLiteral("강재료표"),
                    .icon = ui::Icon::Warning});
    // The report names the faulty rows, and the cursor then waits on the size cell of the first
    // one.
    if (const auto box = OpenReportMessage(*path, reported)) {
        ui::MsgBox(*box);
        Grid->setRow(reported.front().row);
        Grid->setCol(ColSize);
    }
}

void Frm강재료표::CmdSave_Click() {
    // The dialog asks before an existing file is replaced.
    const std::optional<QString> path = ui::ShowSave(ScheduleDialog());
    if (!path) return;
    try {
        // A failed write shows the file error and leaves the grid as it is.
        WriteScheduleFile(*path, Cells());
    } catch (const host::FileError& error) {
        ReportFileError(error);
    }
}

void Frm강재료표::CmdView_Click() {
    auto& view = forms::Forms().Get<Frm강재료표View>();
    // The view is reset, filled with the summary and the plate paint area, then shown and raised.
    view.Form_Load();
    BuildSteelSummary();
    ComputePlatePaintArea();
    view.show();
    view.raise();
}

void Frm강재료표::BuildSteelSummary() {
    auto& view = forms::Forms().Get<Frm강재료표View>();
    // The summary is built from the grid's cells together with Remembered.
    const SteelSummary summary = civil::BuildSteelSummary(Cells(), Remembered);
    view.Fill(summary);
}

void Frm강재료표::ComputePlatePaintArea() {
    auto& view = forms::Forms().Get<Frm강재료표View>();
    // The paint area comes from the plate rows already in the view, so it must follow the summary.
    view.SetPaintArea(PlatePaintArea(view.PlateRows()));
}

void Frm강재료표::CmdDraw_Click() {
    // The window hides and the host comes to the front before the document is read again and the
    // corner is asked for.
    hide();
    HostToFrontTwice();
    host::RereadAcadDoc();
    cad::Document& doc = host::Doc();

    TableSettings settings;
    // Text height and row height are multiplied by the drawing scale: scale 10 with 2.5 and 8
    // gives 25 and 80.
    settings.scale = static_cast<float>(host::ParseLeadingNumber(Txt스케일->text()));
    settings.textHeight = static_cast<float>(host::ParseLeadingNumber(Txt글자크기->text())) * settings.scale;
    settings.rowHeight = static_cast<float>(host::ParseLeadingNumber(Txt줄간격->text())) * settings.scale;

    cad::Point3 corner;
    try {
        // A pick that throws cad::Error brings the window back with the grid focused, and nothing
        // is drawn.
        corner = doc.Utility()->GetPoint(QStringLiteral("표가 시작될 점의 위치를 선택 : "));
    } catch (const cad::Error&) {
        if (!isVisible()) show();
        Grid->SetFocus();
        return;
    }
    settings.x = corner.x;
    settings.y = corner.y;
    settings.rowLimit = host::ParseLeadingNumber(Txt줄갯수->text());

    try {
        // The guard holds the host's snaps while drawing; Restore puts them back on success, and
        // the guard does so when an exception is thrown.
        forms::SnapGuard snaps(host::AcadDoc());
        const std::vector<TableStep> steps = PlanSteelTable(Cells(), settings);
        // The strip counts up to the number of data rows and advances with each call
        // DrawSteelTable makes to the callback.
        forms::ProgressStrip progress(Cells().DataRows());
        DrawSteelTable(steps, settings.textHeight, [&progress] { progress.Step(); });
        progress.Hide();
        snaps.Restore();
    } catch (...) {
        // Snaps are back (the guard); the schedule comes back into view for another try.
        show();
        // Once the window is shown again, the exception goes on to the caller.
        throw;
    }
    HostToFrontTwice();
}

void Frm강재료표::CmdExit_Click() {
    // Exit only hides the window; the grid keeps its rows for the next show.
    hide();
    HostToFrontTwice();
}

}  // namespace civil
