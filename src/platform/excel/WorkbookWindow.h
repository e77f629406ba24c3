#pragma once

#include <QMainWindow>

#include <memory>

class QLabel;
class QTableView;
class QTimer;

namespace excel {

class Application;
class SheetModel;

// The built-in workbook: a grid window that stands for the running spreadsheet program.
// While it is open it is the running instance the tools attach to (with a workbook open);
// once it is closed they find none. It shows the active workbook's active sheet with the
// active cell marked and named, follows what the tools write, takes typed values, and opens
// and saves CSV files. Its title is the application's Caption, one value.
class WorkbookWindow : public QMainWindow {
    Q_OBJECT

public:
    // Pixels at the screen's right edge that the window leaves free for the palette.
    static constexpr int RightEdgeKeptClear = 260;

    explicit WorkbookWindow(std::shared_ptr<Application> application = {}, QWidget* parent = nullptr);
    ~WorkbookWindow() override;

    const std::shared_ptr<Application>& application() const { return application_; }
    QTableView* grid() const { return grid_; }
    // "B3" for the active cell.
    QString activeCellName() const;

    // A CSV file as a new active workbook named after it; false (and the reason) when it
    // cannot be read.
    bool openCsv(const QString& path, QString* error = nullptr);
    // The active sheet as a CSV file; false (and the reason) when it cannot be written.
    bool saveCsv(const QString& path, QString* error = nullptr);

    // Brings the window in step with the application (title, sheet, cursor, cells).
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void attach();
    void detach();
    void buildMenus();
    void placeClearOfThePalette();
    void cellChosen(const QModelIndex& index);
    void report(const QString& title, const QString& text);

    std::shared_ptr<Application> application_;
    SheetModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* cellName_ = nullptr;
    QLabel* cellContent_ = nullptr;
    QTimer* refresh_ = nullptr;
    bool retitling_ = false;
};

}  // namespace excel
