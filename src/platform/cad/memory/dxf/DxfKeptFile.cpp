#include "platform/cad/memory/dxf/DxfKeptFile.h"

#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfScanner.h"

#include <cstdio>

namespace cad::dxf {

QString keptBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string bytesOf(const QString& kept) {
    const QByteArray bytes = kept.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString KeptRecord::type() const { return groups.empty() ? QString() : groups.front().value.trimmed().toUpper(); }

QString KeptRecord::handle() const {
    const int code = type() == QLatin1String("DIMSTYLE") ? 105 : 5;
    for (const DxfGroup& group : groups)
        if (group.code == code) return normalizedHandle(bytesOf(group.value));
    return {};
}

QString KeptRecord::value(int code, const QString& fallback) const {
    for (std::size_t i = 1; i < groups.size(); ++i)
        if (groups[i].code == code) return groups[i].value;
    return fallback;
}

const KeptSection* KeptFile::section(const QString& name) const {
    for (const KeptSection& s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

bool isOwnedRecordType(const QString& type) {
    return type == QLatin1String("VERTEX") || type == QLatin1String("ATTRIB") || type == QLatin1String("SEQEND");
}

KeptFile readKeptFile(std::string_view data, const QString& fileName) {
    KeptFile file;
    DxfScanner scanner(data, fileName);
    DxfRawGroup group;
    KeptSection* section = nullptr;
    bool named = false;  // the open section's name was read
    while (scanner.next(group)) {
        const QString value = keptBytes(group.value);
        if (group.code == 0) {
            const QString type = value.trimmed().toUpper();
            if (type == QLatin1String("EOF")) break;
            if (type == QLatin1String("SECTION")) {
                file.sections.push_back({});
                section = &file.sections.back();
                named = false;
                continue;
            }
            if (!section) throw DxfError(fileName, QStringLiteral("a record stands outside any section"), group.line);
            if (type == QLatin1String("ENDSEC")) {
                section = nullptr;
                continue;
            }
            section->records.push_back({{{0, value}}});
            continue;
        }
        if (!section) throw DxfError(fileName, QStringLiteral("a group stands outside any section"), group.line);
        if (!named && group.code == 2) {
            section->name = value.trimmed().toUpper();
            named = true;
        } else if (section->records.empty()) {
            section->head.push_back({group.code, value});
        } else {
            section->records.back().groups.push_back({group.code, value});
        }
    }
    return file;
}

std::vector<KeptRecord> readKeptRecords(std::string_view data) {
    std::vector<KeptRecord> records;
    if (data.empty()) return records;
    DxfScanner scanner(data, QString());
    DxfRawGroup group;
    while (scanner.next(group)) {
        if (group.code == 0 || records.empty()) records.push_back({});
        records.back().groups.push_back({group.code, keptBytes(group.value)});
    }
    return records;
}

std::vector<std::uint64_t> recordHandles(std::string_view data) {
    std::vector<std::uint64_t> handles;
    DxfScanner scanner(data, QString());
    DxfRawGroup group;
    while (scanner.next(group)) {
        // What follows the end marker (the DOS end-of-file byte, words) is not the drawing's,
        // as the reader has it.
        if (group.code == 0 && group.value.find("EOF") != std::string_view::npos &&
            keptBytes(group.value).trimmed() == QLatin1String("EOF"))
            break;
        if (group.code == 5 || group.code == 105)
            if (const auto value = handleValue(normalizedHandle(group.value))) handles.push_back(*value);
    }
    return handles;
}

void appendGroup(std::string& out, int code, const QString& bytes) {
    char line[16];
    const int length = std::snprintf(line, sizeof line, "%3d\n", code);
    out.append(line, static_cast<std::size_t>(length));
    out += bytesOf(bytes);
    out += "\n";
}

void appendGroups(std::string& out, const std::vector<DxfGroup>& groups) {
    for (const DxfGroup& group : groups) appendGroup(out, group.code, group.value);
}

}  // namespace cad::dxf
