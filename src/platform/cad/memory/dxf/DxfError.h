#pragma once

#include "platform/cad/Error.h"

#include <QString>

#include <string_view>

namespace cad::dxf {

// Part of a line of the file for a message: at most 40 characters, control characters and
// bytes above 127 shown as <XX> codes, so that a message never carries raw bytes.
QString shownInMessage(std::string_view text);

// A DXF file that could not be read or written. It is a host FileError, so that opening or
// saving a drawing fails the way the automation fails; the message names the file and says
// why ("line 812: a number was expected for group 40, found 'abc'").
class DxfError : public Error {
public:
    DxfError(const QString& fileName, const QString& reason, long long line = 0);

    const QString& fileName() const { return fileName_; }
    const QString& reason() const { return reason_; }
    long long line() const { return line_; }  // 1-based line of the file; 0 when none applies

private:
    QString fileName_;
    QString reason_;
    long long line_;
};

}  // namespace cad::dxf
