/*
 * A drawing browser window: drive, folder and file lists on the left pick a folder, and the files
 * matching the typed patterns appear as a grid of preview cells (a thumbnail with its name below)
 * in a pane on the right. The scroll bar moves every cell's top by the change in position times
 * the scroll speed, and laying out, scrolling and resizing share the cell list, the pane
 * rectangle, the scroll position and the saved window size. Favourite folders are shown as names,
 * with their folders in a hidden list on the same rows; favourites whose folder was missing at
 * start-up are carried on the row they followed. Form_Load reads the settings and records the
 * window size, which must happen before resizes take effect, and every exit path writes the
 * settings back. Open and Insert pass the selected drawing to the host.
 */
#include "files/Frm화일관리.h"

#include "files/ChangeHooks.h"
#include "files/Frm화일관리디렉토리.h"
#include "files/Frm화일관리옵션.h"
#include "forms/FormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"
#include "platform/cad/Application.h"
#include "platform/cad/Block.h"
#include "platform/cad/Document.h"
#include "platform/cad/Documents.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/desktop/DrivePaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DrawingPreview.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>
#include <optional>
#include <utility>

namespace files {

namespace {

// Sizes in twips: Form_Resize never lets the window get narrower or shorter than these.
constexpr double kMinWidth = 4250;
constexpr double kMinHeight = 6000;
// Width of the progress bar at 100%; it grows from zero as the cells are filled.
constexpr double kProgressWidth = 2500;
// A folder listing more files than this is not saved as the start folder; the program folder is
// saved instead, so the next start does not begin with that many previews.
constexpr int kRememberedFolderLimit = 300;

// A 256 by 8 strip shading from dark to light blue. It is used as the progress bar and is
// stretched to whatever width that label is given.
QPixmap Gradient() {
    QPixmap picture(256, 8);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 256, 0);
    gradient.setColorAt(0.0, QColor(0, 0, 128));
    gradient.setColorAt(1.0, QColor(96, 160, 255));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// Part 0 gives left, 1 top, 2 width, and any other value gives height, all in twips.
double Twips(QWidget* w, int part) {
    const QRectF g = ui::geometryTwips(w);
    switch (part) {
    case 0: return g.left();
    case 1: return g.top();
    case 2: return g.width();
    default: return g.height();
    }
}

// Shifts and grows a widget by deltas in twips. Width and height are clamped at zero, so a
// shrinking delta never gives a negative size.
void Move(QWidget* w, double dx, double dy, double dw, double dh) {
    const QRectF g = ui::geometryTwips(w);
    forms::ToolForm::Place(
        w, {g.left() + dx, g.top() + dy, std::max(0.0, g.width() + dw), std::max(0.0, g.height() + dh)});
}

// The typed form of the program folder (what the browser shows and stores).
QString ProgramFolderTyped() { return desktop::TypedPath(host::ProgramFolder()); }

// The folder of the drawing the host has open (typed form); empty for a drawing never saved,
// with no drawing open, or no host.
QString ActiveDrawingFolder() {
    // Any cad::Error while asking the host ends in the empty result, the same as having no host.
    try {
        const cad::ApplicationPtr& app = host::AcadApp();
        if (!app || app->Documents()->Count() < 1) return {};
        const QString folder = app->ActiveDocument()->GetVariable(QStringLiteral("DWGPREFIX")).toText();
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
        // cleanPath drops a trailing separator (except on a root), so the result joins like any
        // other folder.
        return desktop::TypedPath(QDir::cleanPath(folder));
    } catch (const cad::Error&) {
        return {};
    }
}

// A settings file that could not be read is kept beside the new one, which replaces it when
// the browser closes: what it held may still be wanted. Empty when there was nothing to keep.
QString KeepUnreadSettings(const QString& path) {
    // A missing file also has size 0, so nothing is kept for it.
    if (QFileInfo(path).size() == 0) return {};
    const QString kept = path + QStringLiteral(".bak");
    // QFile::copy does not overwrite, so an older .bak is removed first. If the copy still fails,
    // the empty result means the notice does not mention it.
    QFile::remove(kept);
    return QFile::copy(path, kept) ? kept : QString();
}

}  // namespace

// The object name given to ToolForm is the window's own name.
Frm화일관리::Frm화일관리() : forms::ToolForm(QStringLiteral("Frm화일관리")) { BuildControls(); }

Frm화일관리::~Frm화일관리() = default;

// Positions and sizes are in twips. The left column holds drive, pattern, folder and file lists,
// with the favourites frame below. The preview pane is on the right and uses the pane_ rectangle,
// and the buttons sit in a row along the bottom.
void Frm화일관리::BuildControls() {
    setCaption(BrowserCaption);
    setWindowFlags(Qt::Window);
    setWidth(9180);
    setHeight(7740);

    Pic1단 = new QWidget(this);
    Pic1단->setObjectName(QStringLiteral("Pic1단"));
    Place(Pic1단, {60, 60, 2895, 4215});
    Drive1 = new ui::DriveListBox(Pic1단);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Place(Drive1, {0, 0, 1300, 315});
    Txt화일종류 =
        forms::MakeTextBox(Pic1단, QStringLiteral("Txt화일종류"), QStringLiteral("*.dwg;*.dxf"), {1360, 0, 1535, 315});
    Txt화일종류->setToolTip(QStringLiteral(" 화일종류를 여러개를 쓰려면 ; 기호로 구분하세요 (예) *.dwg;*.dxf "));
    Dir1 = new ui::DirListBox(Pic1단);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Place(Dir1, {0, 375, 2895, 1860});
    File1 = new ui::FileListBox(Pic1단);
    File1->setObjectName(QStringLiteral("File1"));
    Place(File1, {0, 2295, 2895, 1920});
    // The file list starts with the text box's default patterns; later edits reach it through
    // Txt화일종류_Change.
    File1->setPattern(Txt화일종류->text());

    Frame목록 = forms::MakeFrame(this, QStringLiteral("Frame목록"), QStringLiteral("자주가는 디렉토리 목록 (0)"),
                                 {60, 4380, 2895, 2415});
    List목록 = new QListWidget(Frame목록);
    List목록->setObjectName(QStringLiteral("List목록"));
    Place(List목록, {60, 240, 2715, 1680});
    // Parallel to List목록: row i holds the folder of the favourite named on row i. Every add,
    // rename and remove touches both lists.
    List디렉토리 = new QListWidget(Frame목록);
    List디렉토리->setObjectName(QStringLiteral("List디렉토리"));
    List디렉토리->hide();
    CmdAdd = forms::MakeGuardedButton(Frame목록, QStringLiteral("CmdAdd"), QStringLiteral("Add"), {60, 2040, 880, 255},
                                      [this] { CmdAdd_Click(); });
    CmdAdd->setToolTip(QStringLiteral(" 현재의 디렉토리를 자주가는 디렉토리 목록에 추가 "));
    CmdEdit = forms::MakeGuardedButton(Frame목록, QStringLiteral("CmdEdit"), QStringLiteral("Edit"),
                                       {1000, 2040, 880, 255}, [this] { CmdEdit_Click(); });
    CmdEdit->setToolTip(QStringLiteral(" 목록이름 수정 "));
    CmdRemove = forms::MakeGuardedButton(Frame목록, QStringLiteral("CmdRemove"), QStringLiteral("Remove"),
                                         {1940, 2040, 880, 255}, [this] { CmdRemove_Click(); });
    CmdRemove->setToolTip(QStringLiteral(" 자주가는 목록이름 제거"));

    Pic3단 = new QWidget(this);
    Pic3단->setObjectName(QStringLiteral("Pic3단"));
    Pic3단->setFocusPolicy(Qt::ClickFocus);
    Pic3단->setAutoFillBackground(true);
    Pic3단->setBackgroundRole(QPalette::Dark);
    Place(Pic3단, pane_);
    VScroll = new QScrollBar(Qt::Vertical, Pic3단);
    VScroll->setObjectName(QStringLiteral("VScroll"));
    // Sits at the right edge of the pane. With range 0 and hidden, it stays out of sight until
    // SetScrollRange finds cells below the pane.
    Place(VScroll, {pane_.width() - 315, 0, 255, 6675});
    VScroll->setRange(0, 0);
    VScroll->hide();
    // Cell 0 is created here and is never removed, so cells_ is never empty. Later code reads
    // cells_[0] and cells_.back() without checking.
    AddCell();
    cells_[0].label->setText(QStringLiteral("이름이 긴 도면이름.dwg"));

    const double row = 6840;
    CmdInsert = forms::MakeGuardedButton(this, QStringLiteral("CmdInsert"), QStringLiteral("Insert"),
                                         {60, row, 900, 375}, [this] { CmdInsert_Click(); });
    CmdInsert->setToolTip(QStringLiteral(" 연속해서 도면 출력 "));
    CmdOpen = forms::MakeGuardedButton(this, QStringLiteral("CmdOpen"), QStringLiteral("Open"), {1020, row, 900, 375},
                                       [this] { CmdOpen_Click(); });
    CmdOpen->setToolTip(QStringLiteral(" 선택된 도면 열기"));
    CmdOption = forms::MakeGuardedButton(this, QStringLiteral("CmdOption"), QStringLiteral("Option"),
                                         {1980, row, 900, 375}, [this] { CmdOption_Click(); });
    CmdOption->setToolTip(QStringLiteral(" 사용자 옵션을 정의"));
    Pic설명 = new QWidget(this);
    Pic설명->setObjectName(QStringLiteral("Pic설명"));
    Place(Pic설명, {3000, row, 4935, 375});
    Lbl화일갯수 = forms::MakeLabel(Pic설명, QStringLiteral("Lbl화일갯수"), QStringLiteral("Total 0000 Files"),
                                   {60, 60, 2160, 255});
    Img그라데이션 = new QLabel(Pic설명);
    Img그라데이션->setObjectName(QStringLiteral("Img그라데이션"));
    Img그라데이션->setPixmap(Gradient());
    Img그라데이션->setScaledContents(true);
    Place(Img그라데이션, {2280, 40, kProgressWidth, 195});
    Img그라데이션->hide();
    CmdExit = forms::MakeGuardedButton(this, QStringLiteral("CmdExit"), QStringLiteral("Exit"), {7980, row, 975, 375},
                                       [this] { CmdExit_Click(); });
    CmdExit->setToolTip(QStringLiteral(" 프로그램 종료 "));

    // Every handler goes through RunGuarded. A drive error re-runs Drive1_Change, which reports it
    // and refreshes the drive list.
    Dir1->onChange = [this] { forms::RunGuarded([this] { Dir1_Change(); }); };
    Dir1->onClick = [this] { forms::RunGuarded([this] { Dir1_Click(); }); };
    Drive1->onChange = [this] { forms::RunGuarded([this] { Drive1_Change(); }); };
    Drive1->onError = [this](const ui::PathError&) { forms::RunGuarded([this] { Drive1_Change(); }); };
    OnChange(Txt화일종류, [this] { Txt화일종류_Change(); });
    File1->onClick = [this] { forms::RunGuarded([this] { File1_Click(); }); };
    // A double click does the same as a single click.
    File1->onDblClick = File1->onClick;
    QObject::connect(VScroll, &QScrollBar::valueChanged, this,
                     [this] { forms::RunGuarded([this] { VScroll_Change(); }); });
    QObject::connect(List목록, &QListWidget::itemClicked, this,
                     [this] { forms::RunGuarded([this] { List목록_Click(); }); });
}

// ---- cells -------------------------------------------------------------------------------

ui::DwgThumbnail* Frm화일관리::DwgPreView(int k) const {
    // An index outside the cells gives nullptr rather than failing.
    return k >= 0 && k < CellCount() ? cells_[k].preview : nullptr;
}

QLabel* Frm화일관리::Lbl도면이름(int k) const { return k >= 0 && k < CellCount() ? cells_[k].label : nullptr; }

QRectF Frm화일관리::CellPreview(int k) const {
    // at() throws for an index outside the cells, unlike the two getters above.
    const Cell& c = cells_.at(k);
    return {c.left, c.top, cellWidth_, cellHeight_};
}

int Frm화일관리::ScrollMaximum() const { return VScroll->maximum(); }

bool Frm화일관리::ScrollShown() const { return !VScroll->isHidden(); }

// The new cell takes index k = current count, and its preview's onChosen captures that k. The
// scroll bar is raised afterwards so the new widgets do not cover it.
void Frm화일관리::AddCell() {
    const int k = CellCount();
    Cell cell;
    cell.preview = new ui::DwgThumbnail(Pic3단);
    cell.preview->setObjectName(QStringLiteral("DwgPreView(%1)").arg(k));
    cell.label = new QLabel(Pic3단);
    cell.label->setObjectName(QStringLiteral("Lbl도면이름(%1)").arg(k));
    cell.label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cell.preview->onChosen = [this, k] { forms::RunGuarded([this, k] { Preview_Chosen(k); }); };
    cells_.push_back(cell);
    PlaceCell(k);
    VScroll->raise();
}

// Always keeps at least cell 0: RemoveCellsFrom(0) and RemoveCellsFrom(1) both leave one cell. The
// widgets are deleted explicitly as they are popped.
void Frm화일관리::RemoveCellsFrom(int n) {
    while (CellCount() > std::max(n, 1)) {
        delete cells_.back().preview;
        delete cells_.back().label;
        cells_.pop_back();
    }
}

void Frm화일관리::PlaceCell(int k) {
    const Cell& c = cells_[k];
    Place(c.preview, {c.left, c.top, cellWidth_, cellHeight_});
    // The name label sits directly under the thumbnail, at the same left edge.
    Place(c.label, {c.left, c.top + cellHeight_, k == 0 ? labelWidth_ : labelWidth_, labelHeight_});
}

int Frm화일관리::Columns() const {
    // 255 twips are kept for the scroll bar. For example, a pane 6000 wide with cells 1500 wide
    // gives floor(5745 / 1500) = 3 columns. A cell wider than the pane still gives 1.
    const int cols = static_cast<int>(std::floor((pane_.width() - 255) / cellWidth_));
    return std::max(cols, 1);
}

void Frm화일관리::BackToTop() {
    // Undoes the current scroll: each cell moves down by position times speed. For example,
    // position 5 at speed 100 moves every cell 500 twips down.
    const double shift = ScrollPosition * ScrollSpeed;
    for (int k = 0; k < CellCount(); ++k) {
        cells_[k].top += shift;
        PlaceCell(k);
    }
    {
        // Signals are blocked so that VScroll_Change does not shift the cells a second time.
        const QSignalBlocker quiet(VScroll);
        VScroll->setValue(0);
    }
    ScrollPosition = 0;
}

// Only the width changes; the left edge stays where it is, and the top and height are fixed.
void Frm화일관리::SetProgress(double width) { Place(Img그라데이션, {Twips(Img그라데이션, 0), 40, width, 195}); }

// Places cells from..n-1 in rows of Columns(), adding cells as needed. With cell width 1500, label
// height 300 and 3 columns, k = 4 goes to column 1, left (1500 + 50) * 1 + 60 = 1610, and row 1.
// The caller hides the progress bar again.
void Frm화일관리::LayOutNewCells(int from, int n) {
    const int cols = Columns();
    Img그라데이션->show();
    for (int k = from; k < n; ++k) {
        if (k >= CellCount()) AddCell();
        Cell& c = cells_[k];
        c.left = (cellWidth_ + 50) * (k % cols) + 60;
        c.top = std::floor(static_cast<double>(k / cols)) * (cellHeight_ + labelHeight_ + 10) + 60;
        PlaceCell(k);
        c.preview->show();
        c.label->show();
        // For n = 11 and k = 5, the bar is 2500 * 5 / 10 = 1250 wide. Skipping n = 1 avoids
        // dividing by zero.
        if (n > 1) SetProgress(kProgressWidth * k / (n - 1));
    }
}

void Frm화일관리::SetScrollRange(bool resizing) {
    // Relies on cells_ never being empty and on the last cell being the lowest one.
    const Cell& last = cells_.back();
    const double bottom = last.top + cellHeight_ + labelHeight_;
    const QSignalBlocker quiet(VScroll);
    if (bottom >= pane_.height()) {
        // The range is the overflow in scroll steps plus a margin, rounded half to even. For
        // example, bottom 9000, pane 6675 and speed 100 give 23.25 + 0.5 = 23.75, so the maximum
        // is 24. Resizing adds a full step instead of half.
        const double raw = (bottom - pane_.height()) / ScrollSpeed + (resizing ? 1.0 : 0.5);
        VScroll->setRange(0, host::RoundHalfEven<std::int32_t>(raw));
        VScroll->show();
    } else {
        VScroll->hide();
    }
}

QString Frm화일관리::CellPath(const QString& name) const { return ui::JoinTyped(CurrentFolder, name); }

// ---- listing -----------------------------------------------------------------------------

QString Frm화일관리::SpeedText() const { return forms::Forms().Get<Frm화일관리옵션>().Txt스크롤속도->text(); }

void Frm화일관리::Dir1_Change() {
    File1->setPath(Dir1->Path());
    CurrentFolder = Dir1->Path();
    // A path ending in a backslash is cut to its first two characters, so "c:\" becomes "c:".
    if (CurrentFolder.endsWith(QLatin1Char('\\'))) CurrentFolder = CurrentFolder.left(2);
    const int n = File1->ListCount();
    Lbl화일갯수->setText(QStringLiteral("Total ") + QString::number(n) + QStringLiteral(" Files"));
    // For an empty folder, cell 0 is hidden rather than removed, the scroll is reset, and every
    // other cell is dropped.
    if (n == 0) {
        cells_[0].preview->hide();
        cells_[0].label->hide();
        {
            const QSignalBlocker quiet(VScroll);
            VScroll->setValue(0);
        }
        VScroll->hide();
        ScrollPosition = 0;
        RemoveCellsFrom(1);
        return;
    }
    // Cells return to their unscrolled positions before being laid out again, so the layout starts
    // from the top.
    BackToTop();
    // A speed below one step would make the scroll range infinite; one beyond what the speed
    // holds gives the default.
    ScrollSpeed = ScrollSpeedOf(SpeedText());
    cells_[0].preview->show();
    cells_[0].label->show();
    cells_[0].left = 60;
    cells_[0].top = 60;
    labelWidth_ = cellWidth_;
    PlaceCell(0);

    // The cell count is brought to exactly n. When it shrinks, the progress bar is still shown so
    // the filling loop below can report progress.
    if (n > CellCount()) {
        LayOutNewCells(CellCount(), n);
    } else {
        RemoveCellsFrom(n);
        Img그라데이션->show();
    }
    SetScrollRange(false);

    // If opening a preview fails because the file is missing or unreachable, nothing is said. Any
    // other failure is shown with its code, and the loop goes on to the next file.
    for (int k = 0; k < n && k < CellCount(); ++k) {
        const QString name = File1->List(k);
        cells_[k].label->setText(name);
        try {
            cells_[k].preview->setFileName(CellPath(name));
        } catch (const ui::PreviewError& e) {
            if (e.code() != ui::PreviewMissing && e.code() != ui::PreviewUnreachable)
                ui::MsgBox({.text = QString::fromStdString(e.what()) + QStringLiteral("\r\n\r\nError # ") +
                                    QString::number(e.code()),
                            .title = QStringLiteral("Error")});
        }
        if (n > 1) SetProgress(kProgressWidth * k / (n - 1));
    }
    Img그라데이션->hide();
}

void Frm화일관리::Dir1_Click() { Dir1_Change(); }

// If the drive cannot be read, the folder list keeps its old path and the drive list is refreshed.
void Frm화일관리::Drive1_Change() {
    try {
        Dir1->setPath(Drive1->Drive());
    } catch (const ui::PathError&) {
        ui::MsgBox({.text = QStringLiteral("사용할 수 없는 장치입니다.\r\n\r\n다른 드라이브를 지정하여 주십시오."),
                    .title = QStringLiteral("드라이브확인"),
                    .icon = ui::Icon::Warning,
                    .modality = ui::Modality::System});
        Drive1->Refresh();
    }
}

void Frm화일관리::Txt화일종류_Change() { File1->setPattern(Txt화일종류->text()); }

void Frm화일관리::File1_Click() {
    if (File1->ListCount() > 0) {
        cells_[0].preview->show();
        cells_[0].label->show();
    }
    const int index = File1->ListIndex();
    if (index < 0) return;
    // The selection follows the file list even for an index with no cell.
    SelectedDrawingPath = CellPath(File1->FileName());
    if (index >= CellCount()) return;
    const Cell& c = cells_[index];
    // The list scrolls only when the chosen cell reaches past the top or bottom of the pane.
    if (c.top <= 0 || c.top + cellHeight_ + labelHeight_ >= pane_.height()) {
        const int n = File1->ListCount();
        // The position is proportional to the index. For example, index 12 of 30 files with
        // maximum 24 gives 9.6, rounded to 10. Setting the value is not silenced, so
        // VScroll_Change moves the cells.
        int value = host::RoundHalfEven<std::int32_t>(static_cast<double>(index) *
                                                      (VScroll->maximum() - VScroll->minimum()) / n);
        // Indices up to the column count go to the top instead.
        if (Columns() >= index) value = 0;
        VScroll->setValue(value);
    }
    cells_[index].preview->setFocus();
}

void Frm화일관리::Preview_Chosen(int k) {
    // A cell past the end of the file list changes nothing.
    if (k < File1->ListCount()) SelectedDrawingPath = CellPath(File1->List(k));
}

void Frm화일관리::VScroll_Change() {
    if (File1->ListCount() == 0) return;
    const int value = VScroll->value();
    // Nothing to do when the grid is already unscrolled and the bar is at 0.
    if (cells_[0].top == 60 && value == 0) return;
    // Moving from position 3 to 5 at speed 100 lifts every cell by 200 twips; moving back lowers
    // them again.
    const double shift = (value - ScrollPosition) * ScrollSpeed;
    for (int k = 0; k < CellCount(); ++k) {
        cells_[k].top -= shift;
        PlaceCell(k);
    }
    ScrollPosition = value;
    Pic3단->setFocus();
}

// ---- resizing ----------------------------------------------------------------------------

void Frm화일관리::resizeEvent(QResizeEvent* event) {
    forms::ToolForm::resizeEvent(event);
    // SavedWidth stays 0 until Form_Load records the size, so resizes before that are ignored.
    if (SavedWidth != 0) Form_Resize();
}

void Frm화일관리::Form_Resize() {
    // layingOut_ stops re-entry, because setGeometryTwips below can raise another resize.
    if (isMinimized() || layingOut_) return;
    layingOut_ = true;
    if (Width() < kMinWidth || Height() < kMinHeight) {
        const QRectF g = GeometryTwips();
        setGeometryTwips({g.left(), g.top(), std::max(g.width(), kMinWidth), std::max(g.height(), kMinHeight)});
    }
    // Sizes are rounded to whole twips, and the change is measured from the size saved at the last
    // resize.
    const auto width = static_cast<std::int32_t>(std::lround(Width()));
    const auto height = static_cast<std::int32_t>(std::lround(Height()));
    const double dH = height - SavedHeight;
    const double dW = width - SavedWidth;
    SavedHeight = height;
    SavedWidth = width;

    pane_.setWidth(pane_.width() + dW);
    pane_.setHeight(pane_.height() + dH);
    Place(Pic3단, pane_);
    Place(VScroll, {pane_.width() - 315, 0, 255, Twips(VScroll, 3) + dH});
    // The scroll is undone and cell 0 is reset before re-laying out, since the pane size and
    // column count may have changed.
    BackToTop();
    cells_[0].left = 60;
    cells_[0].top = 60;
    PlaceCell(0);

    if (dH != 0) {
        Move(CmdInsert, 0, dH, 0, 0);
        // The other bottom-row controls are lined up on the moved Insert button's new top.
        const double row = Twips(CmdInsert, 1);
        for (QWidget* w : {static_cast<QWidget*>(CmdOpen), static_cast<QWidget*>(CmdOption),
                           static_cast<QWidget*>(CmdExit), Pic설명})
            Place(w, {Twips(w, 0), row, Twips(w, 2), Twips(w, 3)});
        Move(Frame목록, 0, 0, 0, dH);
        for (QWidget* w : {CmdAdd, CmdEdit, CmdRemove}) Move(w, 0, dH, 0, 0);
        // The favourites list fills the resized frame, leaving 735 twips for its title and
        // buttons.
        Place(List목록, {60, 240, 2715, Twips(Frame목록, 3) - 735});
    }
    if (dW != 0) {
        Move(CmdExit, dW, 0, 0, 0);
        Move(Pic설명, 0, 0, dW, 0);
        Move(Img그라데이션, dW, 0, 0, 0);
    }
    if (File1->ListCount() > 0 && CellCount() > 1) {
        // Every cell after 0 is re-placed, because a new pane width can change the column count.
        LayOutNewCells(1, CellCount());
        Img그라데이션->hide();
    }
    if (File1->ListCount() > 0) SetScrollRange(true);
    layingOut_ = false;
}

// Called with a new thumbnail size. With files listed, it re-lays the grid through Form_Resize.
void Frm화일관리::ApplyPreviewSize(double width, double height) {
    cellWidth_ = width;
    cellHeight_ = height;
    labelWidth_ = width;
    PlaceCell(0);
    if (File1->ListCount() == 0) return;
    for (int k = 1; k < CellCount(); ++k) PlaceCell(k);
    // SavedWidth is restored after Form_Resize, so the next resize measures its width change from
    // the width saved before this call.
    const int saved = SavedWidth;
    Form_Resize();
    SavedWidth = saved;
}

// ---- open and insert -----------------------------------------------------------------------

void Frm화일관리::CmdOpen_Click() {
    if (SelectedDrawingPath.isEmpty()) {
        ui::MsgBox({.text = QStringLiteral("화일을 먼저 선택하시오."),
                    .title = QStringLiteral("화일선택 오류"),
                    .icon = ui::Icon::Critical});
        return;
    }
    // The window is hidden while the host opens the drawing and shown again afterwards, whether or
    // not the open worked.
    hide();
    const QString local = desktop::LocalPath(SelectedDrawingPath);
    // From release 15 the open goes through the documents collection and a failure is reported. On
    // older releases a failure is passed over silently.
    if (host::ReleaseNumber() >= 15) {
        try {
            host::App().Documents()->Open(local);
        } catch (...) {
            forms::ReportFailure(QStringLiteral("도면을 열 수 없습니다: ") + SelectedDrawingPath);
        }
    } else {
        try {
            host::Doc().Open(local);
        } catch (...) {}
    }
    show();
}

void Frm화일관리::CmdInsert_Click() {
    if (SelectedDrawingPath.isEmpty()) {
        ui::MsgBox({.text = QStringLiteral("화일을 먼저 선택하시오."),
                    .title = QStringLiteral("화일선택 오류"),
                    .icon = ui::Icon::Critical});
        return;
    }
    hide();
    // The host is brought to the front so the user can pick the insertion point in the drawing.
    host::BringHostToFront();
    cad::DocumentPtr doc = host::RereadAcadDoc();
    // The drawing goes in through the automation interface rather than the command line, so
    // blanks or command characters in its path stay part of the name.
    const QString path = desktop::LocalPath(SelectedDrawingPath);
    std::optional<cad::Point3> at;
    try {
        at = doc->Utility()->GetPoint(QStringLiteral(" 삽입점을 선택하세요"));
    } catch (...) {
        // A cancelled pick inserts nothing.
    }
    if (at) {
        try {
            auto space = doc->ModelSpace();
            // The call on release 15 and later takes one argument more than the call on older
            // releases.
            if (host::ReleaseNumber() >= 15)
                space->InsertBlock(*at, path, 1.0, 1.0, 1.0, 0.0);
            else
                space->InsertBlock(*at, path, 1.0, 1.0, 0.0);
        } catch (...) {
            forms::ReportFailure(QStringLiteral("도면을 삽입할 수 없습니다: ") + SelectedDrawingPath);
        }
    }
    // The window always unloads and saves its settings, even when nothing was inserted.
    Form_Unload();
    Unload();
}

// ---- favourites, options, settings ------------------------------------------------------------

namespace {

// On each favourites item, this role holds the unlisted favourites that followed it, as a flat
// list of name, folder, name, folder.
constexpr int kUnlistedRole = Qt::UserRole;

}  // namespace

std::vector<Favourite> Frm화일관리::UnlistedAfter(int i) const {
    std::vector<Favourite> kept;
    // Index -1 means the unlisted favourites that come before the first listed one.
    if (i < 0) return leadingUnlisted_;
    const QStringList fields = List목록->item(i)->data(kUnlistedRole).toStringList();
    // The fields are read in pairs; an odd trailing field is ignored.
    for (qsizetype k = 0; k + 1 < fields.size(); k += 2) kept.push_back({fields[k], fields[k + 1]});
    return kept;
}

// A negative index stores the favourite ahead of every listed row; otherwise it is appended after
// row after's own followers, so their order is kept.
void Frm화일관리::KeepUnlisted(const Favourite& f, int after) {
    if (after < 0) {
        leadingUnlisted_.push_back(f);
        return;
    }
    QListWidgetItem* item = List목록->item(after);
    QStringList fields = item->data(kUnlistedRole).toStringList();
    fields << f.name << f.folder;
    item->setData(kUnlistedRole, fields);
}

void Frm화일관리::ShowFavouriteCount() {
    Frame목록->setTitle(QStringLiteral("자주가는 디렉토리 목록 (") + QString::number(List목록->count()) +
                        QLatin1Char(')'));
}

// An index at or past the end appends a row to both lists, an index in range renames that row, and
// a negative index changes nothing. The title count is refreshed in every case.
void Frm화일관리::SetFavourite(int i, const QString& name, const QString& folder) {
    if (i >= List목록->count()) {
        List목록->addItem(name);
        List디렉토리->addItem(folder);
    } else if (i >= 0) {
        List목록->item(i)->setText(name);
        List디렉토리->item(i)->setText(folder);
    }
    ShowFavouriteCount();
}

void Frm화일관리::CmdAdd_Click() {
    auto& editor = forms::Forms().Get<Frm화일관리디렉토리>();
    // The index of the row after the last one makes this an addition. The editor opens with a
    // placeholder name and the current folder.
    editor.Edit(List목록->count(), QStringLiteral("입력하시오."), CurrentFolder);
}

void Frm화일관리::CmdEdit_Click() {
    const int i = List목록->currentRow();
    // Requires a current row that is also selected; otherwise nothing happens.
    if (i < 0 || List목록->currentItem() == nullptr || !List목록->currentItem()->isSelected()) return;
    forms::Forms().Get<Frm화일관리디렉토리>().Edit(i, List목록->item(i)->text(), List디렉토리->item(i)->text());
}

void Frm화일관리::CmdRemove_Click() {
    const int i = List목록->currentRow();
    if (i < 0 || List목록->currentItem() == nullptr || !List목록->currentItem()->isSelected()) return;
    // The unlisted favourites that followed it now follow the one before it.
    const std::vector<Favourite> followers = UnlistedAfter(i);
    delete List디렉토리->takeItem(i);
    delete List목록->takeItem(i);
    // When the first row is removed, i - 1 is -1, so its followers go to the leading list.
    for (const Favourite& f : followers) KeepUnlisted(f, i - 1);
    ShowFavouriteCount();
}

void Frm화일관리::List목록_Click() {
    const int i = List목록->currentRow();
    if (i < 0) return;
    const QString folder = List디렉토리->item(i)->text();
    try {
        // The folder list is set first; its drive letter then sets the drive list. A failure in
        // either is reported as a missing drive or folder.
        Dir1->setPath(folder);
        Drive1->setDrive(folder.left(1));
    } catch (const ui::PathError&) {
        ui::MsgBox({.text = QStringLiteral("드라이브가 준비되지 않았거나\r\n\r\n존재하지 않는 디렉토리입니다."),
                    .title = QStringLiteral("디렉토리 오류"),
                    .icon = ui::Icon::Critical});
    }
}

void Frm화일관리::CmdOption_Click() { forms::Forms().Get<Frm화일관리옵션>().show(); }

void Frm화일관리::TellStartNotice() {
    if (startNotice_.isEmpty()) return;
    // std::exchange clears the notice, so it is shown only once.
    const QString text = std::exchange(startNotice_, QString());
    ui::MsgBox({.text = text, .title = BrowserCaption, .icon = ui::Icon::Information, .owner = this});
}

void Frm화일관리::Form_Load() {
    BrowserSettings s;
    // Sizes the settings file does not supply stay at the current cell size.
    s.previewWidth = cellWidth_;
    s.previewHeight = cellHeight_;
    const BrowserSettingsRead read = ReadBrowserSettings(BrowserSettingsPath(), s);
    // A file that exists but cannot be read is copied aside, and a notice is queued for
    // TellStartNotice; the new settings are written when the window closes.
    if (read.found && !read.understood) {
        const QString kept = KeepUnreadSettings(BrowserSettingsPath());
        QString text = QStringLiteral("화일관리 설정 화일 %1 을(를) 읽을 수 없어 기본 설정으로 시작합니다.\r\n"
                                      "창을 닫을 때 새 설정을 씁니다.")
                           .arg(QDir::toNativeSeparators(BrowserSettingsPath()));
        if (!kept.isEmpty())
            text += QStringLiteral("\r\n읽지 못한 화일은 %1 (으)로 남겨 두었습니다.").arg(QDir::toNativeSeparators(kept));
        startNotice_ = text;
    }
    if (read.understood) {
        cellWidth_ = s.previewWidth;
        cellHeight_ = s.previewHeight;
        labelWidth_ = cellWidth_;
        PlaceCell(0);
        forms::Forms().Get<Frm화일관리옵션>().Txt스크롤속도->setText(s.speed);
        for (const Favourite& f : s.favourites) {
            const QString local = desktop::LocalPath(f.folder);
            // Favourites whose folder exists are listed. Missing ones are carried after the last
            // listed row, or in the leading list while none is listed, so their order survives
            // into the saved file.
            if (!local.isEmpty() && QFileInfo(local).isDir()) {
                SetFavourite(List목록->count(), f.name, f.folder);
            } else {
                KeepUnlisted(f, List목록->count() - 1);
            }
        }
        // Values the reader refused were replaced by defaults; they are named in a single report.
        if (!read.refused.isEmpty())
            forms::ReportFailure(QStringLiteral("화일관리 설정의 범위를 벗어난 값 대신 기본값을 씁니다: ") +
                                 read.refused.join(QStringLiteral(" / ")));
    }
    QString start;
    if (read.folderRead) {
        const QString local = desktop::LocalPath(s.folder);
        // The saved folder is used only if it still exists as a folder.
        if (!local.isEmpty() && QFileInfo(local).isDir()) start = s.folder;
    }
    // Without a folder of its own the browser starts where the user works: the drawing open in
    // the host, else the home folder (drive C).
    if (start.isEmpty()) start = ActiveDrawingFolder();
    if (start.isEmpty()) start = QStringLiteral("c:\\");
    try {
        Dir1->setPath(start);
    } catch (const ui::PathError&) {
        // If even the chosen start folder cannot be opened, the browser falls back to drive C.
        Dir1->setPath(QStringLiteral("c:\\"));
    }
    try {
        Drive1->setDrive(Dir1->Path().left(1));
    } catch (const ui::PathError&) {}
    ShowFavouriteCount();
    // Recording the size here lets resizeEvent start calling Form_Resize, with deltas measured
    // from this size.
    SavedWidth = static_cast<std::int32_t>(std::lround(Width()));
    SavedHeight = static_cast<std::int32_t>(std::lround(Height()));
}

void Frm화일관리::SaveSettings() {
    BrowserSettings s;
    s.folder = File1->ListCount() > kRememberedFolderLimit ? ProgramFolderTyped() : CurrentFolder;
    s.previewWidth = cellWidth_;
    s.previewHeight = cellHeight_;
    s.speed = SpeedText();
    // A favourite whose folder was missing at start-up is kept in its place for when the
    // folder is back.
    for (int i = -1; i < List목록->count(); ++i) {
        if (i >= 0) s.favourites.push_back({List목록->item(i)->text(), List디렉토리->item(i)->text()});
        for (const Favourite& f : UnlistedAfter(i)) s.favourites.push_back(f);
    }
    WriteBrowserSettings(BrowserSettingsPath(), s);
}

void Frm화일관리::Form_Unload() { SaveSettings(); }

void Frm화일관리::CmdExit_Click() {
    Form_Unload();
    Unload();
}

void Frm화일관리::closeEvent(QCloseEvent* event) {
    // The close request itself is ignored, and the exit path runs instead, so the settings are
    // saved before unloading.
    event->ignore();
    forms::RunGuarded([this] { CmdExit_Click(); });
}

}  // namespace files
