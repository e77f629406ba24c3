/*
 * Ties a grid window to an Application. Showing the window registers the application as the
 * running instance and starts a timer; each tick pulls the caption, visibility, active sheet and
 * cursor into the window. Choosing a cell in the grid moves the sheet's cursor and pulls again.
 * Closing or destroying the window stops the timer and withdraws the registration.
 */
#include "platform/excel/WorkbookWindow.h"

#include "platform/excel/Application.h"
#include "platform/excel/CsvFile.h"
#include "platform/excel/ExcelError.h"
#include "platform/excel/RunningInstance.h"
#include "platform/excel/SheetModel.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace excel {

namespace {
// How often the window follows what the tools write.
constexpr int kRefreshMilliseconds = 250;
// Distance from the screen's edges, pixels.
constexpr int kMargin = 40;
const QString kCsvFilter = QStringLiteral("CSV files (*.csv)|*.csv|All files (*.*)|*.*");
}  // namespace

WorkbookWindow::WorkbookWindow(std::shared_ptr<Application> application, QWidget* parent)
    : QMainWindow(parent), application_(application ? std::move(application) : std::make_shared<Application>()) {
    setObjectName(QStringLiteral("WorkbookWindow"));
    model_ = new SheetModel(this);
    grid_ = new QTableView;
    grid_->setModel(model_);
    grid_->horizontalHeader()->setDefaultSectionSize(80);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A new current cell moves the sheet's cursor through cellChosen, which then refreshes the
    // window.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { cellChosen(current); });

    cellName_ = new QLabel;
    cellName_->setMinimumWidth(60);
    cellName_->setObjectName(QStringLiteral("CellName"));
    cellContent_ = new QLabel;
    cellContent_->setObjectName(QStringLiteral("CellContent"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(cellName_);
    bar->addWidget(cellContent_, 1);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);
    setCentralWidget(central);
    buildMenus();
    placeClearOfThePalette();

    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &WorkbookWindow::refresh);
}

WorkbookWindow::~WorkbookWindow() { detach(); }

void WorkbookWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New Workbook"), this, [this] {
        application_->addWorkbook();
        refresh();
    });
    file->addAction(QStringLiteral("&Open CSV..."), this, [this] {
        const auto path = ui::ShowOpen({.title = QStringLiteral("Open CSV"), .filter = kCsvFilter});
        QString error;
        // A cancelled dialog gives no path and does nothing; only a failed read is reported.
        if (path && !openCsv(*path, &error)) report(QStringLiteral("Open CSV"), error);
    });
    file->addAction(QStringLiteral("&Save CSV As..."), this, [this] {
        const auto path = ui::ShowSave(
            {.title = QStringLiteral("Save CSV"), .filter = kCsvFilter, .defaultExt = QStringLiteral("csv")});
        QString error;
        if (path && !saveCsv(*path, &error)) report(QStringLiteral("Save CSV"), error);
    });
    file->addSeparator();
    file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
}

void WorkbookWindow::report(const QString& title, const QString& text) {
    // Goes through the dialog service, so a test can answer the warning without a modal loop.
    ui::MsgBox({.text = text, .title = title, .icon = ui::Icon::Warning, .buttons = ui::Buttons::OK});
}

void WorkbookWindow::attach() {
    // A workbook is made when there is none, so a tool that attaches finds one open.
    if (application_->Workbooks().empty()) application_->addWorkbook();
    application_->setRunning(true);
    application_->setVisible(true);
    setRunningInstance(application_);
    refresh_->start();
    refresh();
}

void WorkbookWindow::detach() {
    refresh_->stop();
    application_->setRunning(false);
    // Clears the registration only if it still names this window's application, leaving any other
    // registration in place.
    if (runningInstance() == application_) setRunningInstance(nullptr);
}

void WorkbookWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // An active timer marks the window as attached, so showing it again after refresh hid it does
    // not attach twice.
    if (!refresh_->isActive()) attach();
}

void WorkbookWindow::closeEvent(QCloseEvent* event) {
    detach();
    QMainWindow::closeEvent(event);
}

void WorkbookWindow::changeEvent(QEvent* event) {
    // The title and the application's Caption are one value, whoever sets the title.
    if (event->type() == QEvent::WindowTitleChange && !retitling_) application_->setCaption(windowTitle());
    QMainWindow::changeEvent(event);
}

QString WorkbookWindow::activeCellName() const {
    try {
        // cursor() is 1-based (row, column): (3, 2) gives "B3". An Error from the active-sheet
        // lookup yields an empty name.
        const auto [row, column] = application_->ActiveSheet()->cursor();
        return SheetModel::columnName(column) + QString::number(row);
    } catch (const Error&) {
        return {};
    }
}

void WorkbookWindow::placeClearOfThePalette() {
    QRect room(0, 0, 1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) room = screen->availableGeometry();
    // The palette stays on top at the screen's right edge; the workbook opens at the left,
    // narrower where the screen is small, so that no column of it lies under the palette.
    const int width = std::clamp(room.width() - RightEdgeKeptClear - 2 * kMargin, 240, 720);
    resize(width, std::clamp(room.height() - 2 * kMargin, 200, 480));
    move(room.left() + kMargin, room.top() + kMargin);
}

void WorkbookWindow::cellChosen(const QModelIndex& index) {
    if (!index.isValid() || !model_->sheet()) return;
    model_->sheet()->select(index.row() + 1, index.column() + 1);
    refresh();
}

void WorkbookWindow::refresh() {
    // Hidden by a tool (Visible = False) it still runs; shown again when a tool asks.
    if (application_->running() && application_->Visible() != isVisible()) {
        if (application_->Visible())
            show();
        else
            hide();
    }
    const QString caption = application_->Caption();
    if (caption != windowTitle()) {
        retitling_ = true;
        setWindowTitle(caption);
        retitling_ = false;
    }
    std::shared_ptr<Worksheet> sheet;
    try {
        // With no active sheet, the lookup throws Error and sheet stays null; the model then gets
        // a null sheet and the labels are cleared.
        sheet = application_->ActiveSheet();
    } catch (const Error&) {}
    // A different sheet is set anew; the same sheet only takes in cells written meanwhile.
    if (sheet != model_->sheet())
        model_->setSheet(sheet);
    else
        model_->refresh();
    if (!sheet) {
        cellName_->clear();
        cellContent_->clear();
        return;
    }
    const auto [row, column] = sheet->cursor();
    const QModelIndex cursor =
        model_->index(std::min(row, model_->rowCount()) - 1, std::min(column, model_->columnCount()) - 1);
    // setCurrentIndex emits currentChanged, which reruns cellChosen and refresh; comparing first
    // ends that round trip once the grid agrees with the sheet.
    if (grid_->currentIndex() != cursor) {
        grid_->setCurrentIndex(cursor);
        grid_->scrollTo(cursor);
    }
    cellName_->setText(activeCellName());
    cellContent_->setText(model_->data(cursor, Qt::EditRole).toString());
}

bool WorkbookWindow::openCsv(const QString& path, QString* error) {
    std::vector<QStringList> rows;
    try {
        // The file is read before any workbook is added, so a failed read leaves the application
        // unchanged.
        rows = readCsvRows(path);
    } catch (const CsvError& e) {
        if (error) *error = e.message();
        return false;
    }
    fillSheet(rows, *application_->addWorkbook(QFileInfo(path).fileName())->ActiveSheet());
    refresh();
    return true;
}

bool WorkbookWindow::saveCsv(const QString& path, QString* error) {
    try {
        writeCsv(path, *application_->ActiveSheet());
    } catch (const CsvError& e) {
        if (error) *error = e.message();
        return false;
    } catch (const Error& e) {
        if (error) *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

}  // namespace excel
