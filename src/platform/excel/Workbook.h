#pragma once

#include "platform/excel/Worksheet.h"

#include <QString>
#include <memory>
#include <vector>

namespace excel {

class Workbook {
public:
    // A workbook with one sheet, "Sheet1", active.
    explicit Workbook(QString name);

    QString Name() const { return name_; }
    std::shared_ptr<Worksheet> ActiveSheet() const { return sheets_.at(active_); }
    const std::vector<std::shared_ptr<Worksheet>>& Worksheets() const { return sheets_; }
    // Worksheets(name); fails NoSuchSheet.
    std::shared_ptr<Worksheet> sheetNamed(const QString& name) const;
    // Appends a sheet (named "SheetN" when `name` is empty) and returns it; not activated.
    std::shared_ptr<Worksheet> addSheet(const QString& name = {});
    // Fails NoSuchSheet.
    void activateSheet(const QString& name);

private:
    QString name_;
    std::vector<std::shared_ptr<Worksheet>> sheets_;
    std::size_t active_ = 0;
};

}  // namespace excel
