/*
 * Keeps the open workbooks in a list whose last entry is the active one. ActiveSheet, ActiveCell
 * and Cells all go through ActiveWorkbook, so each of them throws NoWorkbook while the list is
 * empty.
 */
#include "platform/excel/Application.h"

#include "platform/excel/ExcelError.h"

namespace excel {

Application::Application() = default;

QString Application::Caption() const {
    if (!caption_.isEmpty()) return caption_;
    if (workbooks_.empty()) return QStringLiteral("Workbook");
    return QStringLiteral("Workbook - ") + workbooks_.back()->Name();
}

std::shared_ptr<Workbook> Application::ActiveWorkbook() const {
    if (workbooks_.empty()) throw Error(Error::Kind::NoWorkbook, QStringLiteral("no workbook is open"));
    return workbooks_.back();
}

std::shared_ptr<Worksheet> Application::ActiveSheet() const { return ActiveWorkbook()->ActiveSheet(); }

Range Application::ActiveCell() const { return ActiveSheet()->ActiveCell(); }

Range Application::Cells(int row, int column) const { return ActiveSheet()->Cells(row, column); }

std::shared_ptr<Workbook> Application::addWorkbook(const QString& name) {
    ++booksAdded_;
    // The counter grows on every add, named or not, and closeAllWorkbooks does not reset it. After
    // adding "Sales" and closing all books, the next unnamed book is therefore Book2.
    const QString chosen = name.isEmpty() ? QStringLiteral("Book%1").arg(booksAdded_) : name;
    workbooks_.push_back(std::make_shared<Workbook>(chosen));
    return workbooks_.back();
}

void Application::closeAllWorkbooks() { workbooks_.clear(); }

}  // namespace excel
