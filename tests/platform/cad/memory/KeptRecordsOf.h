#pragma once

// The records of a saved DXF file as the save's tests read them: by handle, and the values
// of a code.

#include "platform/cad/memory/dxf/DxfKeptFile.h"
#include "platform/cad/memory/dxf/DxfReader.h"

#include <QString>

#include <map>
#include <vector>

namespace testsupport {

// A section of a saved file: its name, its head and its records, each with its groups read.
struct KeptSection {
    QString name;
    std::vector<cad::dxf::DxfGroup> head;
    std::vector<cad::dxf::KeptRecord> records;
};
struct KeptFile {
    std::vector<KeptSection> sections;
};

// Every section of the file at `path`. The records outlive the bytes they were read from.
inline KeptFile keptFileOf(const QString& path) {
    const QByteArray bytes = cad::dxf::readDxfFile(path);
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const cad::dxf::KeptFileIndex index = cad::dxf::indexKeptFile(data, path);
    KeptFile file;
    for (const cad::dxf::KeptSectionView& view : cad::dxf::KeptFileView(data, index).sections) {
        KeptSection& section = file.sections.emplace_back();
        section.name = view.name();
        section.head = view.head();
        for (cad::dxf::KeptRecord record : view.records) {
            record.parse();
            record.raw = {};
            record.kind = {};
            section.records.push_back(std::move(record));
        }
    }
    return file;
}

// Every record of the file with a handle, by handle (the first of a handle given twice).
inline std::map<QString, cad::dxf::KeptRecord> recordsOf(const QString& path) {
    std::map<QString, cad::dxf::KeptRecord> out;
    for (const auto& section : keptFileOf(path).sections)
        for (const auto& record : section.records)
            if (!record.handle().isEmpty()) out.emplace(record.handle(), record);
    return out;
}

// How many records of the file have a handle, counting each time a handle is given.
inline std::size_t handledRecordCount(const QString& path) {
    std::size_t count = 0;
    for (const auto& section : keptFileOf(path).sections)
        for (const auto& record : section.records) count += record.handle().isEmpty() ? 0 : 1;
    return count;
}

inline std::vector<QString> valuesOf(const cad::dxf::KeptRecord& record, int code) {
    std::vector<QString> values;
    for (const cad::dxf::DxfGroup& g : record.groups)
        if (g.code == code) values.push_back(g.value.trimmed());
    return values;
}

}  // namespace testsupport
