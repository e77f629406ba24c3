#include "platform/ui/FlexGrid.h"

#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace ui {
namespace {

constexpr double DefaultColWidth = 960;  // twips

std::optional<double> readsAsNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok) return std::nullopt;
    return value;
}

// Generic order: numbers by value before texts; texts by their characters.
int compareGeneric(const QString& a, const QString& b) {
    const std::optional<double> x = readsAsNumber(a);
    const std::optional<double> y = readsAsNumber(b);
    if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
    if (x) return -1;
    if (y) return 1;
    return a.compare(b, Qt::CaseSensitive);
}

int compareNumeric(const QString& a, const QString& b) {
    const double x = readsAsNumber(a).value_or(0);
    const double y = readsAsNumber(b).value_or(0);
    return x < y ? -1 : (x > y ? 1 : 0);
}

Qt::Alignment toQt(int alignment, bool number) {
    if (alignment < 0 || alignment > 8) {
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

}  // namespace

// The non-fixed cells as a table; the fixed row and column as its headers.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->Rows() - grid_->fixedRows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->Cols() - grid_->fixedCols_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row() + grid_->fixedRows_;
        const int col = index.column() + grid_->fixedCols_;
        if (role == Qt::DisplayRole) return grid_->cells_[row][col];
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(grid_->alignmentFor(row, col));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        int row = 0;
        int col = 0;
        if (orientation == Qt::Horizontal) {
            if (grid_->fixedRows_ == 0) return {};
            col = section + grid_->fixedCols_;
        } else {
            if (grid_->fixedCols_ == 0) return {};
            row = section + grid_->fixedRows_;
        }
        if (role == Qt::DisplayRole) return grid_->cells_[row][col];
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(grid_->alignmentFor(row, col));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void refresh() {
        if (rowCount() > 0 && columnCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

private:
    FlexGrid* grid_;
};

class FlexGridView : public QTableView {
public:
    FlexGridView(FlexGrid* grid) : QTableView(grid), grid_(grid) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString text = event->text();
        const bool typed = !text.isEmpty() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab;
        if (!typed) {
            QTableView::keyPressEvent(event);
            return;
        }
        // Typed characters go to the window's handler; they never search or move.
        event->accept();
        if (grid_->KeyPress) grid_->KeyPress(text.at(0).unicode());
    }
    void updateGeometries() override {
        QTableView::updateGeometries();
        grid_->updateCorner();
    }

private:
    FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
    cells_.assign(2, std::vector<QString>(2));
    colWidths_.assign(2, DefaultColWidth);
    rowHeights_.assign(2, rowHeightMin_);
    colAlign_.assign(2, AlignGeneral);
    colAlignFixed_.assign(2, AlignGeneral);

    model_ = new FlexGridModel(this);
    view_ = new FlexGridView(this);
    corner_ = new QLabel(view_);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    for (QHeaderView* header : {view_->horizontalHeader(), view_->verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Interactive);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (syncing_ || !now.isValid()) return;
                setCurrent(now.row() + fixedRows_, now.column() + fixedCols_, true);
            });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection&) {
                if (syncing_) return;
                int top = row_;
                int bottom = row_;
                for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
                    top = std::min(top, index.row() + fixedRows_);
                    bottom = std::max(bottom, index.row() + fixedRows_);
                }
                const int other = top == row_ ? bottom : top;
                if (other != rowSel_) {
                    rowSel_ = other;
                    if (SelChange) SelChange();
                }
            });
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex&) {
        if (Click) Click();
    });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (DblClick) DblClick();
    });
    resetModel();
}

FlexGrid::~FlexGrid() {
    // The view calls back into the grid while it goes (geometry, current cell); let it go
    // while the grid is still whole.
    view_->selectionModel()->disconnect(this);
    view_->disconnect(this);
    delete view_;
    view_ = nullptr;
    corner_ = nullptr;
}

// ---- size -------------------------------------------------------------------------------

int FlexGrid::Rows() const { return static_cast<int>(cells_.size()); }
int FlexGrid::Cols() const { return static_cast<int>(colWidths_.size()); }

void FlexGrid::setRows(int rows) {
    rows = std::max({rows, fixedRows_, 1});
    cells_.resize(static_cast<std::size_t>(rows), std::vector<QString>(static_cast<std::size_t>(Cols())));
    rowHeights_.resize(static_cast<std::size_t>(rows), rowHeightMin_);
    resetModel();
}

void FlexGrid::setCols(int cols) {
    cols = std::max({cols, fixedCols_, 1});
    for (auto& row : cells_) row.resize(static_cast<std::size_t>(cols));
    colWidths_.resize(static_cast<std::size_t>(cols), DefaultColWidth);
    colAlign_.resize(static_cast<std::size_t>(cols), AlignGeneral);
    colAlignFixed_.resize(static_cast<std::size_t>(cols), AlignGeneral);
    resetModel();
}

void FlexGrid::setFixedRows(int fixedRows) {
    if (fixedRows < 0 || fixedRows > 1) throw std::invalid_argument("FlexGrid: FixedRows must be 0 or 1");
    fixedRows_ = fixedRows;
    if (Rows() < fixedRows_) setRows(fixedRows_);
    resetModel();
}

void FlexGrid::setFixedCols(int fixedCols) {
    if (fixedCols < 0 || fixedCols > 1) throw std::invalid_argument("FlexGrid: FixedCols must be 0 or 1");
    fixedCols_ = fixedCols;
    if (Cols() < fixedCols_) setCols(fixedCols_);
    resetModel();
}

// Rebuilds the view after a change of shape, keeping the current cell inside the grid (on a
// data cell whenever there is one).
void FlexGrid::resetModel() {
    auto clampInto = [](int value, int fixed, int count) {
        const int low = count > fixed ? fixed : 0;
        return std::clamp(value, low, count - 1);
    };
    row_ = clampInto(row_, fixedRows_, Rows());
    col_ = clampInto(col_, fixedCols_, Cols());
    rowSel_ = clampInto(rowSel_, fixedRows_, Rows());
    syncing_ = true;
    model_->reset();
    view_->horizontalHeader()->setVisible(fixedRows_ > 0);
    view_->verticalHeader()->setVisible(fixedCols_ > 0);
    syncing_ = false;
    applyColWidths();
    applyRowHeights();
    syncViewCurrent();
    updateCorner();
}

// ---- current cell -----------------------------------------------------------------------

void FlexGrid::setRow(int row) {
    checkCell(row, col_, "Row");
    setCurrent(row, col_, false);
}

void FlexGrid::setCol(int col) {
    checkCell(row_, col, "Col");
    setCurrent(row_, col, false);
}

void FlexGrid::setRowSel(int rowSel) {
    checkCell(rowSel, col_, "RowSel");
    rowSel_ = rowSel;
    syncViewCurrent();
    if (SelChange) SelChange();
}

void FlexGrid::setCurrent(int row, int col, bool fromView) {
    if (row == row_ && col == col_) return;
    if (LeaveCell) LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    if (!fromView) syncViewCurrent();
    if (EnterCell) EnterCell();
    if (SelChange) SelChange();
}

void FlexGrid::syncViewCurrent() {
    syncing_ = true;
    QItemSelectionModel* selection = view_->selectionModel();
    const int r = row_ - fixedRows_;
    const int c = col_ - fixedCols_;
    if (r >= 0 && c >= 0 && r < model_->rowCount() && c < model_->columnCount()) {
        const QModelIndex current = model_->index(r, c);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        const int other = std::clamp(rowSel_ - fixedRows_, 0, model_->rowCount() - 1);
        selection->select(QItemSelection(model_->index(std::min(r, other), c), model_->index(std::max(r, other), c)),
                          QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clear();
    }
    syncing_ = false;
}

// ---- cells ------------------------------------------------------------------------------

void FlexGrid::checkCell(int row, int col, const char* what) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) {
        throw std::out_of_range(QStringLiteral("FlexGrid %1: cell (%2, %3) outside %4 x %5")
                                    .arg(QString::fromLatin1(what))
                                    .arg(row)
                                    .arg(col)
                                    .arg(Rows())
                                    .arg(Cols())
                                    .toStdString());
    }
}

QString FlexGrid::TextMatrix(int row, int col) const {
    checkCell(row, col, "TextMatrix");
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col, "TextMatrix");
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    if (row < fixedRows_ || col < fixedCols_) {
        model_->refresh();
        updateCorner();
    } else {
        const QModelIndex index = model_->index(row - fixedRows_, col - fixedCols_);
        emit model_->dataChanged(index, index);
    }
}

void FlexGrid::Clear() {
    for (auto& row : cells_) std::fill(row.begin(), row.end(), QString());
    model_->refresh();
    updateCorner();
}

void FlexGrid::Sort(int how) {
    std::function<int(const QString&, const QString&)> compare;
    bool descending = false;
    switch (how) {
    case SortGenericAscending: compare = compareGeneric; break;
    case SortGenericDescending:
        compare = compareGeneric;
        descending = true;
        break;
    case SortNumericDescending:
        compare = compareNumeric;
        descending = true;
        break;
    case SortStringNoCaseDescending:
        compare = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); };
        descending = true;
        break;
    default: throw std::invalid_argument("FlexGrid: unknown sort kind " + std::to_string(how));
    }
    const auto first = cells_.begin() + fixedRows_;
    const std::size_t key = static_cast<std::size_t>(col_);
    std::stable_sort(first, cells_.end(), [&](const auto& a, const auto& b) {
        const int order = compare(a[key], b[key]);
        return descending ? order > 0 : order < 0;
    });
    model_->refresh();
}

void FlexGrid::RemoveItem(int row) {
    if (row < fixedRows_ || row >= Rows() || Rows() <= 1) {
        throw std::out_of_range("FlexGrid RemoveItem: row " + std::to_string(row) + " cannot be removed");
    }
    cells_.erase(cells_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    resetModel();
}

void FlexGrid::AddItem(const QString& item, int row) {
    if (row < fixedRows_ || row > Rows()) {
        throw std::out_of_range("FlexGrid AddItem: row " + std::to_string(row) + " is outside the grid");
    }
    std::vector<QString> cells(static_cast<std::size_t>(Cols()));
    const QStringList texts = item.split(u'\t');
    for (qsizetype i = 0; i < texts.size() && i < Cols(); ++i) cells[static_cast<std::size_t>(i)] = texts[i];
    cells_.insert(cells_.begin() + row, std::move(cells));
    rowHeights_.insert(rowHeights_.begin() + row, rowHeightMin_);
    resetModel();
}

// ---- sizes and alignment ----------------------------------------------------------------

double FlexGrid::ColWidth(int col) const {
    checkCell(0, col, "ColWidth");
    return colWidths_[static_cast<std::size_t>(col)];
}

void FlexGrid::setColWidth(int col, double twips) {
    checkCell(0, col, "ColWidth");
    colWidths_[static_cast<std::size_t>(col)] = std::max(0.0, twips);
    applyColWidths();
}

double FlexGrid::RowHeight(int row) const {
    checkCell(row, 0, "RowHeight");
    return rowHeights_[static_cast<std::size_t>(row)];
}

void FlexGrid::setRowHeight(int row, double twips) {
    checkCell(row, 0, "RowHeight");
    rowHeights_[static_cast<std::size_t>(row)] = std::max(0.0, twips);
    applyRowHeights();
}

void FlexGrid::setRowHeightMin(double twips) {
    rowHeightMin_ = std::max(0.0, twips);
    std::fill(rowHeights_.begin(), rowHeights_.end(), rowHeightMin_);
    applyRowHeights();
}

void FlexGrid::applyColWidths() {
    if (fixedCols_ > 0) view_->verticalHeader()->setFixedWidth(toPixelsX(colWidths_[0]));
    for (int col = fixedCols_; col < Cols(); ++col) {
        view_->setColumnWidth(col - fixedCols_, toPixelsX(colWidths_[static_cast<std::size_t>(col)]));
    }
    updateCorner();
}

void FlexGrid::applyRowHeights() {
    if (fixedRows_ > 0) view_->horizontalHeader()->setFixedHeight(toPixelsY(rowHeights_[0]));
    view_->verticalHeader()->setDefaultSectionSize(std::max(1, toPixelsY(rowHeightMin_)));
    for (int row = fixedRows_; row < Rows(); ++row) {
        view_->setRowHeight(row - fixedRows_, std::max(1, toPixelsY(rowHeights_[static_cast<std::size_t>(row)])));
    }
    updateCorner();
}

double FlexGrid::ColPos(int col) const {
    checkCell(0, col, "ColPos");
    int pixels = 0;
    for (int c = 0; c < col; ++c) pixels += toPixelsX(colWidths_[static_cast<std::size_t>(c)]);
    if (col >= fixedCols_) pixels -= view_->horizontalHeader()->offset();
    return toTwipsX(pixels);
}

double FlexGrid::RowPos(int row) const {
    checkCell(row, 0, "RowPos");
    int pixels = 0;
    for (int r = 0; r < row; ++r) pixels += toPixelsY(rowHeights_[static_cast<std::size_t>(r)]);
    if (row >= fixedRows_) pixels -= view_->verticalHeader()->offset();
    return toTwipsY(pixels);
}

int FlexGrid::ColAlignment(int col) const {
    checkCell(0, col, "ColAlignment");
    return colAlign_[static_cast<std::size_t>(col)];
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCell(0, col, "ColAlignment");
    colAlign_[static_cast<std::size_t>(col)] = alignment;
    model_->refresh();
}

int FlexGrid::ColAlignmentFixed(int col) const {
    checkCell(0, col, "ColAlignmentFixed");
    return colAlignFixed_[static_cast<std::size_t>(col)];
}

void FlexGrid::setColAlignmentFixed(int col, int alignment) {
    checkCell(0, col, "ColAlignmentFixed");
    colAlignFixed_[static_cast<std::size_t>(col)] = alignment;
    model_->refresh();
    updateCorner();
}

Qt::Alignment FlexGrid::alignmentFor(int row, int col) const {
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    const int alignment = (fixed ? colAlignFixed_ : colAlign_)[static_cast<std::size_t>(col)];
    const QString& text = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return toQt(alignment, readsAsNumber(text).has_value());
}

void FlexGrid::updateCorner() {
    if (view_ == nullptr || corner_ == nullptr) return;
    const bool shown = fixedRows_ > 0 && fixedCols_ > 0;
    corner_->setVisible(shown);
    if (!shown) return;
    corner_->setText(cells_[0][0]);
    corner_->setAlignment(alignmentFor(0, 0));
    const int frame = view_->frameWidth();
    corner_->setGeometry(frame, frame, view_->verticalHeader()->width(), view_->horizontalHeader()->height());
    corner_->raise();
}

// ---- place and focus --------------------------------------------------------------------

double FlexGrid::Left() const { return geometryTwips(this).left(); }
double FlexGrid::Top() const { return geometryTwips(this).top(); }
double FlexGrid::Width() const { return geometryTwips(this).width(); }
double FlexGrid::Height() const { return geometryTwips(this).height(); }

void FlexGrid::setLeft(double twips) {
    QRectF g = geometryTwips(this);
    g.moveLeft(twips);
    setGeometryTwips(this, g);
}

void FlexGrid::setTop(double twips) {
    QRectF g = geometryTwips(this);
    g.moveTop(twips);
    setGeometryTwips(this, g);
}

void FlexGrid::setWidth(double twips) {
    QRectF g = geometryTwips(this);
    g.setWidth(twips);
    setGeometryTwips(this, g);
}

void FlexGrid::setHeight(double twips) {
    QRectF g = geometryTwips(this);
    g.setHeight(twips);
    setGeometryTwips(this, g);
}

void FlexGrid::SetFocus() { view_->setFocus(Qt::OtherFocusReason); }

QWidget* FlexGrid::viewport() const { return view_->viewport(); }

void FlexGrid::clickCell(int row, int col, bool twice) {
    checkCell(row, col, "clickCell");
    if (row < fixedRows_ || col < fixedCols_) {
        throw std::invalid_argument("FlexGrid clickCell: a fixed cell is no data cell");
    }
    const QModelIndex index = model_->index(row - fixedRows_, col - fixedCols_);
    view_->scrollTo(index);
    const QPoint at = view_->visualRect(index).center();
    QWidget* target = view_->viewport();
    auto send = [&](QEvent::Type type) {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    if (twice) {
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
    }
}

}  // namespace ui
