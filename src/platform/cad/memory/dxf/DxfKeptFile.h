#pragma once

// A DXF file's records as the file holds them, for a save that writes back what the file said
// with only the host's changes put in. A record is the file's very bytes until the save changes
// it: only then are its groups read, each keeping its code and its value's bytes (one QChar per
// byte, Latin-1, so that a value that is not changed is written back byte for byte, whatever
// its code page). A file of a million records costs a view of each, not a string per group.

#include "platform/cad/memory/dxf/DxfDrawing.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad::dxf {

// A record: its "0" group and the groups up to the next "0".
struct KeptRecord {
    // As the file holds it, from its "0" code line to the next record's, line ends and comments
    // included; empty for a record made anew.
    std::string_view raw;
    // Its groups once read (parse), which a save then writes instead of `raw`; a record made
    // anew has only these.
    std::vector<DxfGroup> groups;
    // Read with the record from the file, so that a save finds records without reading their
    // groups: its type as the file spells it, and its handle's value (0: none).
    std::string_view kind;
    std::uint64_t id = 0;

    bool isParsed() const { return !groups.empty() || raw.empty(); }
    // Reads its groups from `raw`, once.
    KeptRecord& parse();
    KeptRecord parsed() const {
        KeptRecord copy = *this;
        copy.parse();
        return copy;
    }

    // The record's type ("LINE", "LAYER" ...), upper case.
    QString type() const;
    // Its own handle (group 5, or 105 in a DIMSTYLE entry), upper-case hex; "" for none.
    QString handle() const;
    // The first value of `code` after the type; `fallback` when the record has none.
    QString value(int code, const QString& fallback = {}) const;
    // The same as the file's bytes, without the blanks around it; null when the record has
    // none. Only for a record whose groups were not read.
    std::optional<std::string_view> rawValue(int code) const;
    // Whether its own groups are in subclasses (100 markers): records of release 12 files, and
    // some that careless writers make, are not.
    bool hasSubclassMarkers() const;
};

// The record types a save looks for, as the index keeps each record's: one byte, so that a save
// goes through the records without reading their bytes. Any other type is Other.
enum class KeptKind : std::uint8_t {
    Other,
    Block,
    EndBlk,
    Vertex,
    Attrib,
    SeqEnd,
    Table,
    BlockRecord,
    Layer,
    Style,
    Dimension,
    ArcDimension,
    LargeRadialDimension,
    Line,
    LwPolyline,
    Polyline,
    Text,
    MText,
    Insert,
    Circle,
    Arc,
    Solid,
    Hatch,
    Point,
};
// The type's code, from its name as a file spells it (in any case).
KeptKind keptKindOf(std::string_view type);
// The upper-case name of a code's type ("" for Other).
std::string_view keptKindName(KeptKind kind);
// Records an entity record owns follow it: a POLYLINE's VERTEX records and an INSERT's ATTRIB
// records, each list ended by a SEQEND.
constexpr bool isOwnedKind(KeptKind kind) {
    return kind == KeptKind::Vertex || kind == KeptKind::Attrib || kind == KeptKind::SeqEnd;
}

// Where the sections and records of a file stand, found once when the file is read so that
// every save finds its records without reading the file's lines again: two numbers a record.
struct KeptFileIndex {
    struct Section {
        QString name;
        std::vector<DxfGroup> head;
        std::size_t first = 0, count = 0;  // its records' places in `starts` and the handles
        std::uint64_t end = 0;             // where its last record ends
    };
    std::vector<Section> sections;
    std::vector<std::uint32_t> starts;  // of each record's "0" code line (a file is under 4 GB)
    std::vector<KeptKind> kinds;        // of each record
    // Each record's handle value (0: none): in four bytes while every one fits, else all in eight.
    std::vector<std::uint32_t> ids;
    std::vector<std::uint64_t> wideIds;
    std::uint64_t id(std::size_t record) const { return wideIds.empty() ? ids[record] : wideIds[record]; }
    void addRecord(std::uint32_t start, KeptKind kind) {
        starts.push_back(start);
        kinds.push_back(kind);
        if (wideIds.empty())
            ids.push_back(0);
        else
            wideIds.push_back(0);
    }
    void setLastId(std::uint64_t value) {
        if (wideIds.empty() && value > std::numeric_limits<std::uint32_t>::max()) {
            wideIds.assign(ids.begin(), ids.end());
            ids = {};
        }
        if (wideIds.empty())
            ids.back() = static_cast<std::uint32_t>(value);
        else
            wideIds.back() = value;
    }
};

// The records of one section of a file as the index places them, each read from the file's
// bytes when asked for: a save walks them without holding a view of every record at once.
class KeptRecordsView {
public:
    KeptRecordsView(std::string_view data, const KeptFileIndex& index, const KeptFileIndex::Section& section)
        : data_(data), index_(&index), first_(section.first), count_(section.count), end_(section.end) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The `i`-th record: its bytes, its type as spelled and its handle's value.
    KeptRecord operator[](std::size_t i) const;
    // Its bytes alone.
    std::string_view rawAt(std::size_t i) const {
        const std::uint64_t start = index_->starts[first_ + i];
        const std::uint64_t stop = i + 1 < count_ ? index_->starts[first_ + i + 1] : end_;
        return data_.substr(start, stop - start);
    }
    // The bytes of the records from `from` up to `to`, one run.
    std::string_view rawRun(std::size_t from, std::size_t to) const {
        if (from >= to) return {};
        const std::uint64_t start = index_->starts[first_ + from];
        const std::uint64_t stop = to < count_ ? index_->starts[first_ + to] : end_;
        return data_.substr(start, stop - start);
    }
    std::uint64_t idAt(std::size_t i) const { return index_->id(first_ + i); }
    KeptKind kindAt(std::size_t i) const { return index_->kinds[first_ + i]; }

    class Iterator {
    public:
        Iterator(const KeptRecordsView* records, std::size_t at) : records_(records), at_(at) {}
        KeptRecord operator*() const { return (*records_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const KeptRecordsView* records_;
        std::size_t at_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    std::string_view data_;
    const KeptFileIndex* index_;
    std::size_t first_, count_;
    std::uint64_t end_;
};

// A section of the file as the index gives it: its name, its head and its records.
struct KeptSectionView {
    const KeptFileIndex::Section* place;
    KeptRecordsView records;
    const QString& name() const { return place->name; }
    const std::vector<DxfGroup>& head() const { return place->head; }
};

// The file in `data` that `index` was made of, read as it is walked; both must outlive it.
struct KeptFileView {
    KeptFileView(std::string_view data, const KeptFileIndex& index);
    std::vector<KeptSectionView> sections;
    const KeptSectionView* section(const QString& name) const;
};

// The type of a record as its bytes spell it: the value line after its first code line.
std::string_view kindOf(std::string_view raw);

// The index of the ASCII DXF file in `data`; throws DxfError as the reader does. What follows
// the end marker is not read. `handles`, when given, receives every handle the file's groups
// give (5 and 105), in file order.
KeptFileIndex indexKeptFile(std::string_view data, const QString& fileName,
                            std::vector<std::uint64_t>* handles = nullptr);

// The records of `data`, which holds records alone (no sections), as a writer makes them;
// their groups are read.
std::vector<KeptRecord> readKeptRecords(std::string_view data);

// Every handle the records of the file in `data` have (groups 5 and 105), in file order, up
// to its end marker.
std::vector<std::uint64_t> recordHandles(std::string_view data);

// The lines of a file's bytes, one at a time, each without its line end: `end` ends them (LF,
// or CR alone in files from old Macintosh programs), and a CR before an LF is no part of one.
class KeptLines {
public:
    explicit KeptLines(std::string_view data, char end = '\n', std::size_t at = 0) : data_(data), at_(at), end_(end) {}
    bool next(std::string_view& out) {
        if (at_ >= data_.size()) return false;
        const void* found = std::memchr(data_.data() + at_, end_, data_.size() - at_);
        const std::size_t stop = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data_.data())
                                       : data_.size();
        out = data_.substr(at_, stop - at_);
        if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
        at_ = stop + 1;
        return true;
    }
    // Where the next line starts (past the end once the last is read).
    std::size_t at() const { return at_; }

private:
    std::string_view data_;
    std::size_t at_;
    char end_;
};

// The groups of a record's bytes, one at a time: `visit(codeLine, value, end)` with the code
// and value lines without their line ends, and where the group ends (past the value's line
// end); `visit` returns false to stop. Files from old Macintosh programs end their lines with
// CR alone.
template <class Visit>
void forEachRawGroup(std::string_view raw, Visit visit) {
    KeptLines lines(raw, raw.find('\n') == std::string_view::npos ? '\r' : '\n');
    std::string_view codeLine, value;
    while (lines.next(codeLine) && lines.next(value))
        if (!visit(codeLine, value, std::min(lines.at(), raw.size()))) return;
}

// A group as a file holds it (code line, value line), appended to `out`.
void appendGroup(std::string& out, int code, const QString& bytes);
void appendGroups(std::string& out, const std::vector<DxfGroup>& groups);
// A record: its bytes as the file holds them unless its groups were read.
void appendRecord(std::string& out, const KeptRecord& record);

// Bytes held as text, one QChar per byte, and back.
QString keptBytes(std::string_view bytes);
std::string bytesOf(const QString& kept);

}  // namespace cad::dxf
