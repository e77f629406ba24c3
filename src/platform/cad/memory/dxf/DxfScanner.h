#pragma once

// The groups of an ASCII DXF file: a code line and a value line each. The scanner checks
// the form of every group, so that what follows never meets a half group or a code that
// is not a number, and keeps line numbers for messages.

#include <QString>

#include <cstddef>
#include <string_view>

namespace cad::dxf {

struct DxfRawGroup {
    int code = -1;
    std::string_view value;  // the value line without its line end; spaces kept
    long long line = 0;      // of the code line, 1-based
    std::size_t offset = 0;  // of the code line in the data
};

class DxfScanner {
public:
    // `data` is the whole file and must outlive the scanner. Throws DxfError for content
    // that cannot be an ASCII DXF file at all (empty, binary).
    DxfScanner(std::string_view data, const QString& fileName);

    // The next group, comments (999) skipped; false at the end of the data. Throws
    // DxfError for a code line that is not a number or a code without its value line.
    bool next(DxfRawGroup& group);

    const QString& fileName() const { return fileName_; }
    long long line() const { return line_; }  // the last line read
    std::size_t size() const { return data_.size(); }

private:
    bool readLine(std::string_view& line);

    std::string_view data_;
    std::size_t position_ = 0;
    long long line_ = 0;
    char lineEnd_ = '\n';
    QString fileName_;
};

}  // namespace cad::dxf
