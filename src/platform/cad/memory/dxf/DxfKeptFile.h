#pragma once

// A DXF file's records as the file holds them, for a save that writes back what the file said
// with only the host's changes put in: every group keeps its code and its value's very bytes
// (one QChar per byte, Latin-1, so that a value that is not changed is written back byte for
// byte, whatever its code page), every record its handle.

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cad::dxf {

// A record: its "0" group and the groups up to the next "0".
struct KeptRecord {
    std::vector<DxfGroup> groups;

    // The record's type ("LINE", "LAYER" ...), upper case.
    QString type() const;
    // Its own handle (group 5, or 105 in a DIMSTYLE entry), upper-case hex; "" for none.
    QString handle() const;
    // The first value of `code`; `fallback` when the record has none.
    QString value(int code, const QString& fallback = {}) const;
};

// A section of the file: its name and the groups after the name up to its first record (the
// header's variables), then its records up to ENDSEC.
struct KeptSection {
    QString name;
    std::vector<DxfGroup> head;
    std::vector<KeptRecord> records;
};

struct KeptFile {
    std::vector<KeptSection> sections;
    const KeptSection* section(const QString& name) const;
};

// The records of the ASCII DXF file in `data`; throws DxfError as the reader does.
KeptFile readKeptFile(std::string_view data, const QString& fileName);

// The records of `data`, which holds records alone (no sections), as a writer makes them.
std::vector<KeptRecord> readKeptRecords(std::string_view data);

// Every handle the records of the file in `data` have (groups 5 and 105), in file order.
std::vector<std::uint64_t> recordHandles(std::string_view data);

// Records an entity record owns follow it: a POLYLINE's VERTEX records and an INSERT's ATTRIB
// records, each list ended by a SEQEND.
bool isOwnedRecordType(const QString& type);

// A group as a file holds it (code line, value line), appended to `out`.
void appendGroup(std::string& out, int code, const QString& bytes);
void appendGroups(std::string& out, const std::vector<DxfGroup>& groups);

// Bytes held as text, one QChar per byte, and back.
QString keptBytes(std::string_view bytes);
std::string bytesOf(const QString& kept);

}  // namespace cad::dxf
