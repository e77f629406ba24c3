#pragma once

// A record of a DXF file (a "0" group and the groups up to the next "0"), the stream the
// reader takes records from, and the reading of group values.

#include "platform/cad/memory/dxf/DxfScanner.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cad::dxf {

struct DxfRecord {
    std::string_view type;  // "LINE", "SECTION", "ENDSEC" ...
    long long line = 0;
    std::vector<DxfRawGroup> groups;  // without the "0" group
};

// Records in file order. Entities that own the records after them (POLYLINE its VERTEX
// records, INSERT its ATTRIB records) read them from here.
class DxfRecordStream {
public:
    virtual ~DxfRecordStream() = default;
    // The type of the next record, or nullopt at the end of the data.
    virtual std::optional<std::string_view> peekType() = 0;
    // Reads the next record into `record`; false at the end of the data.
    virtual bool read(DxfRecord& record) = 0;
    virtual const QString& fileName() const = 0;
};

// Group values. A value that is not what its code calls for throws DxfError naming the
// line, so a damaged file is reported rather than half read.
double toNumber(const DxfRawGroup& group, const QString& fileName);
int toInteger(const DxfRawGroup& group, const QString& fileName);

// Groups that hold a handle (own handle, owner, pointers): they mean nothing once the objects
// they point at are numbered anew.
bool isReferenceCode(int code);

// A handle as upper-case hex without leading zeros, "" when the text is not one.
QString normalizedHandle(std::string_view text);
// The value of a handle in that form; nullopt for "" or anything else.
std::optional<std::uint64_t> handleValue(const QString& handle);
// The number `digits` spell in hexadecimal, with upper-case letters or, given `lowerToo`, letters
// of either case; nullopt for no digits, more than 16 or any other character.
std::optional<std::uint64_t> hexDigitsValue(QStringView digits, bool lowerToo);
QString handleText(std::uint64_t value);

}  // namespace cad::dxf
