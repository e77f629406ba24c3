#pragma once

#include <QString>
#include <stdexcept>

namespace excel {

// How a spreadsheet call fails.
class Error : public std::runtime_error {
public:
    enum class Kind {
        NotRunning,   // no running spreadsheet program to attach to
        NoWorkbook,   // the application has no workbook open
        OutOfSheet,   // a cell outside the sheet (row or column below 1 or past the last)
        NoSuchSheet,  // a sheet name or index that does not exist
    };
    Error(Kind kind, const QString& message);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace excel
