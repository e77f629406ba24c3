#include "platform/cad/memory/dxf/DxfKeptFile.h"

#include "platform/cad/memory/dxf/DxfError.h"
#include "platform/cad/memory/dxf/DxfRecord.h"
#include "platform/cad/memory/dxf/DxfScanner.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace cad::dxf {

namespace {

std::string_view trimmedKept(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The groups of a record's bytes, one at a time, comments (999) skipped: `visit(code, value)`
// returns false to stop. The scanner checked their form when the file was read.
template <class Visit>
void forEachKeptGroup(std::string_view raw, Visit visit) {
    forEachRawGroup(raw, [&](std::string_view codeLine, std::string_view value, std::size_t) {
        const std::string_view digits = trimmedKept(codeLine);
        int code = -1;
        std::from_chars(digits.data(), digits.data() + digits.size(), code);
        return code == 999 || visit(code, value);
    });
}

// The first value of `code` after the record's type, as its line holds it.
std::optional<std::string_view> firstValue(std::string_view raw, int code) {
    std::optional<std::string_view> found;
    bool first = true;
    forEachKeptGroup(raw, [&](int groupCode, std::string_view value) {
        if (first) {
            first = false;
            return true;
        }
        if (groupCode != code) return true;
        found = value;
        return false;
    });
    return found;
}

bool keptTypeIs(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return i == a.size() && !b[i];
}

}  // namespace

QString keptBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string bytesOf(const QString& kept) {
    const QByteArray bytes = kept.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

KeptRecord& KeptRecord::parse() {
    if (isParsed()) return *this;
    groups.reserve(static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '\n')) / 2 + 1);
    forEachKeptGroup(raw, [this](int code, std::string_view value) {
        groups.push_back({code, keptBytes(value)});
        return true;
    });
    return *this;
}

QString KeptRecord::type() const {
    if (!groups.empty()) return groups.front().value.trimmed().toUpper();
    if (!kind.empty()) return keptBytes(kind).toUpper();
    QString type;
    forEachKeptGroup(raw, [&](int, std::string_view value) {
        type = keptBytes(trimmedKept(value)).toUpper();
        return false;
    });
    return type;
}

QString KeptRecord::handle() const {
    if (!groups.empty()) {
        const int code = type() == QLatin1String("DIMSTYLE") ? 105 : 5;
        for (const DxfGroup& group : groups)
            if (group.code == code) return normalizedHandle(bytesOf(group.value));
        return {};
    }
    if (id != 0) return handleText(id);
    QString handle;
    bool first = true, dimensionStyle = false;
    forEachKeptGroup(raw, [&](int code, std::string_view value) {
        if (first) {
            dimensionStyle = keptTypeIs(trimmedKept(value), "DIMSTYLE");
            first = false;
            return true;
        }
        if (code != (dimensionStyle ? 105 : 5)) return true;
        handle = normalizedHandle(value);
        return false;
    });
    return handle;
}

QString KeptRecord::value(int code, const QString& fallback) const {
    if (!groups.empty()) {
        for (std::size_t i = 1; i < groups.size(); ++i)
            if (groups[i].code == code) return groups[i].value;
        return fallback;
    }
    const auto found = firstValue(raw, code);
    return found ? keptBytes(*found) : fallback;
}

std::optional<std::string_view> KeptRecord::rawValue(int code) const {
    const auto found = firstValue(raw, code);
    return found ? std::optional<std::string_view>(trimmedKept(*found)) : std::nullopt;
}

bool KeptRecord::hasSubclassMarkers() const {
    bool markers = false, first = true;
    auto look = [&](int code) {
        if (first) {
            first = false;
            return true;
        }
        if (code == 1001 || code == 101) return false;
        markers = code == 100;
        return !markers;
    };
    if (!groups.empty()) {
        for (const DxfGroup& group : groups)
            if (!look(group.code)) break;
    } else {
        forEachKeptGroup(raw, [&](int code, std::string_view) { return look(code); });
    }
    return markers;
}

namespace {

// The groups of a file the reader has read already, a line at a time with nothing but the
// search for each line's end: a save goes through every line of the file. It stops (failed())
// at anything the scanner would have to judge: a code that is not a plain number.
class KeptLineGroups {
public:
    explicit KeptLineGroups(std::string_view data) : lines_(data, endOf(data), startOf(data)) {}

    bool next(DxfRawGroup& group) {
        for (;;) {
            const std::size_t offset = lines_.at();
            std::string_view codeLine, value;
            if (!lines_.next(codeLine)) return false;
            if (!lines_.next(value)) {
                // Blank lines at the very end are no group.
                if (trimmedKept(codeLine).empty()) return false;
                failed_ = true;
                return false;
            }
            // A code line is a right-aligned number of at most four digits.
            int code = 0, digits = 0;
            bool trailing = false;
            for (const char c : codeLine) {
                if (c == ' ' || c == '\t') {
                    trailing = digits > 0;
                } else if (c >= '0' && c <= '9' && !trailing && digits < 6) {
                    code = code * 10 + (c - '0');
                    ++digits;
                } else {
                    digits = 0;
                    break;
                }
            }
            if (digits == 0) {
                failed_ = true;
                return false;
            }
            if (code == 999) continue;
            group.code = code;
            group.value = value;
            group.offset = offset;
            return true;
        }
    }
    bool failed() const { return failed_; }

private:
    static std::size_t startOf(std::string_view data) {
        return data.substr(0, 3) == std::string_view("\xEF\xBB\xBF", 3) ? 3 : 0;
    }
    // Files from old Macintosh programs end their lines with CR alone.
    static char endOf(std::string_view data) {
        return data.find('\n', startOf(data)) == std::string_view::npos ? '\r' : '\n';
    }

    KeptLines lines_;
    bool failed_ = false;
};

// The index of `data` from the groups `groups` gives.
template <class Groups>
KeptFileIndex indexFrom(const QString& fileName, Groups& groups, std::vector<std::uint64_t>* handles) {
    KeptFileIndex index;
    DxfRawGroup group;
    KeptFileIndex::Section* section = nullptr;
    bool named = false;  // the open section's name was read
    bool identified = false;  // the open record's handle was read
    int handleCode = 5;       // of the open record: 105 in a dimension style
    auto closeSection = [&](std::size_t at) {
        if (!section) return;
        section->count = index.starts.size() - section->first;
        section->end = at;
        section = nullptr;
    };
    while (groups.next(group)) {
        if (group.code == 0) {
            const std::string_view type = trimmedKept(group.value);
            if (keptTypeIs(type, "EOF")) {
                closeSection(group.offset);
                return index;
            }
            if (keptTypeIs(type, "SECTION")) {
                closeSection(group.offset);
                index.sections.push_back({});
                section = &index.sections.back();
                section->first = index.starts.size();
                named = false;
                continue;
            }
            if (!section) throw DxfError(fileName, QStringLiteral("a record stands outside any section"), group.line);
            if (keptTypeIs(type, "ENDSEC")) {
                closeSection(group.offset);
                continue;
            }
            if (group.offset > std::numeric_limits<std::uint32_t>::max())
                throw DxfError(fileName, QStringLiteral("the file is too large to be saved as itself"));
            index.addRecord(static_cast<std::uint32_t>(group.offset), keptKindOf(type));
            identified = false;
            handleCode = keptTypeIs(type, "DIMSTYLE") ? 105 : 5;
            continue;
        }
        if (handles && (group.code == 5 || group.code == 105))
            if (const auto value = handleValue(normalizedHandle(group.value))) handles->push_back(*value);
        if (!section) throw DxfError(fileName, QStringLiteral("a group stands outside any section"), group.line);
        if (index.starts.size() > section->first) {
            if (group.code == handleCode && !identified) {
                std::uint64_t value = 0;
                const std::string_view digits = trimmedKept(group.value);
                const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
                if (error == std::errc() && end == digits.data() + digits.size()) {
                    index.setLastId(value);
                    identified = true;
                }
            }
        } else if (!named && group.code == 2) {
            section->name = keptBytes(trimmedKept(group.value)).toUpper();
            named = true;
        } else {
            section->head.push_back({group.code, keptBytes(group.value)});
        }
    }
    return index;
}



}  // namespace

namespace {

// The index is kept as long as the drawing: without the room its lists grew into.
KeptFileIndex fitted(KeptFileIndex index) {
    index.starts.shrink_to_fit();
    index.kinds.shrink_to_fit();
    index.ids.shrink_to_fit();
    index.wideIds.shrink_to_fit();
    return index;
}

}  // namespace

KeptFileIndex indexKeptFile(std::string_view data, const QString& fileName, std::vector<std::uint64_t>* handles) {
    const std::size_t given = handles ? handles->size() : 0;
    KeptLineGroups fast(data);
    KeptFileIndex index = indexFrom(fileName, fast, handles);
    if (!fast.failed()) {
        // A file without its end marker ends where its bytes do.
        if (!index.sections.empty() && index.sections.back().end == 0) {
            index.sections.back().count = index.starts.size() - index.sections.back().first;
            index.sections.back().end = data.size();
        }
        return fitted(std::move(index));
    }
    // What the plain reading cannot judge the scanner does, and names the fault.
    if (handles) handles->resize(given);
    DxfScanner scanner(data, fileName);
    index = indexFrom(fileName, scanner, handles);
    if (!index.sections.empty() && index.sections.back().end == 0) {
        index.sections.back().count = index.starts.size() - index.sections.back().first;
        index.sections.back().end = data.size();
    }
    return fitted(std::move(index));
}

std::string_view kindOf(std::string_view raw) {
    // As most writers put it: the code "  0" and lines ended by LF alone.
    if (raw.size() > 4 && std::memcmp(raw.data(), "  0\n", 4) == 0) {
        const char* const from = raw.data() + 4;
        const char* const end = raw.data() + raw.size();
        const char* at = from;
        while (at < end && static_cast<unsigned char>(*at) > ' ') ++at;
        if (at < end && *at == '\n') return std::string_view(from, static_cast<std::size_t>(at - from));
    }
    // Both lines are short: read by hand rather than searched for.
    const char* at = raw.data();
    const char* const end = at + raw.size();
    while (at < end && *at != '\n' && *at != '\r') ++at;
    if (at < end && *at == '\r') ++at;
    if (at < end && *at == '\n') ++at;
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
    const char* const from = at;
    while (at < end && *at != '\n' && *at != '\r') ++at;
    while (at > from && (at[-1] == ' ' || at[-1] == '\t')) --at;
    return std::string_view(from, static_cast<std::size_t>(at - from));
}

namespace {

constexpr std::string_view kKindNames[] = {
    "",          "BLOCK",    "ENDBLK", "VERTEX", "ATTRIB", "SEQEND",     "TABLE", "BLOCK_RECORD",
    "LAYER",     "STYLE",    "DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "LINE", "LWPOLYLINE",
    "POLYLINE",  "TEXT",     "MTEXT",  "INSERT", "CIRCLE", "ARC",        "SOLID", "HATCH",
    "POINT",
};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(KeptKind::Point) + 1);

}  // namespace

KeptKind keptKindOf(std::string_view type) {
    // Most types are ten letters or fewer and upper case: a copy in upper case is compared.
    char upper[24];
    if (type.empty() || type.size() > sizeof upper) return KeptKind::Other;
    for (std::size_t i = 0; i < type.size(); ++i) {
        const char c = type[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
    }
    // Every record of the file comes here at open: the names of that length and first letter
    // alone are compared.
    for (std::size_t k = 1; k < std::size(kKindNames); ++k) {
        const std::string_view name = kKindNames[k];
        if (name.size() == type.size() && name[0] == upper[0] && std::memcmp(name.data(), upper, name.size()) == 0)
            return static_cast<KeptKind>(k);
    }
    return KeptKind::Other;
}

std::string_view keptKindName(KeptKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

KeptRecord KeptRecordsView::operator[](std::size_t i) const {
    KeptRecord record;
    record.raw = rawAt(i);
    record.kind = kindOf(record.raw);
    record.id = idAt(i);
    return record;
}

KeptFileView::KeptFileView(std::string_view data, const KeptFileIndex& index) {
    sections.reserve(index.sections.size());
    for (const KeptFileIndex::Section& s : index.sections) sections.push_back({&s, KeptRecordsView(data, index, s)});
}

const KeptSectionView* KeptFileView::section(const QString& name) const {
    for (const KeptSectionView& s : sections)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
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
        if (group.code == 0 && keptTypeIs(trimmedKept(group.value), "EOF")) break;
        if (group.code == 5 || group.code == 105)
            if (const auto value = handleValue(normalizedHandle(group.value))) handles.push_back(*value);
    }
    return handles;
}

void appendGroup(std::string& out, int code, const QString& bytes) {
    // The code right-aligned in three places, as writers of the format put it.
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, code);
    const auto length = error == std::errc() ? static_cast<std::size_t>(end - digits) : 0;
    if (length < 3) out.append(3 - length, ' ');
    out.append(digits, length);
    out += '\n';
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(bytes.size()) + 1);
    char* value = out.data() + at;
    for (const QChar c : bytes) *value++ = static_cast<char>(c.unicode());
    *value = '\n';
}

void appendGroups(std::string& out, const std::vector<DxfGroup>& groups) {
    for (const DxfGroup& group : groups) appendGroup(out, group.code, group.value);
}

void appendRecord(std::string& out, const KeptRecord& record) {
    if (record.isParsed())
        appendGroups(out, record.groups);
    else
        out.append(record.raw);
}

}  // namespace cad::dxf
