#pragma once

#include "platform/excel/Workbook.h"

#include <QString>
#include <memory>
#include <vector>

namespace excel {

// The spreadsheet program the tools attach to: an in-memory application with workbooks,
// sheets and cells. "Running" says whether a tool may attach to it; with no workbook open
// every call that needs one fails NoWorkbook. In the running program a grid window shows
// its active sheet.
class Application {
public:
    // Running, hidden, no workbook open.
    Application();

    bool running() const { return running_; }
    void setRunning(bool running) { running_ = running; }

    bool Visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Title of the workbook window ("Workbook - " and the active workbook's name, or
    // "Workbook" with none open) unless a caption was set.
    QString Caption() const;
    void setCaption(const QString& caption) { caption_ = caption; }

    // Fail NoWorkbook when no workbook is open.
    std::shared_ptr<Workbook> ActiveWorkbook() const;
    std::shared_ptr<Worksheet> ActiveSheet() const;
    Range ActiveCell() const;
    Range Cells(int row, int column) const;

    // Workbooks.Add: a new workbook ("Book1", "Book2", ... when `name` is empty), active.
    std::shared_ptr<Workbook> addWorkbook(const QString& name = {});
    const std::vector<std::shared_ptr<Workbook>>& Workbooks() const { return workbooks_; }
    // Closes every workbook: the application stays, with no workbook open.
    void closeAllWorkbooks();

private:
    bool running_ = true;
    bool visible_ = false;
    QString caption_;
    std::vector<std::shared_ptr<Workbook>> workbooks_;  // the last one is active
    int booksAdded_ = 0;
};

}  // namespace excel
