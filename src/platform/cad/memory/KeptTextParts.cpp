#include "platform/cad/memory/KeptTextParts.h"

#include "platform/cad/Entity.h"
#include "platform/cad/geometry/Ocs.h"
#include "platform/cad/memory/GroupMotion.h"
#include "platform/cad/memory/dxf/DxfTextSplice.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <utility>

namespace cad::memory {

namespace {

using dxf::DxfGroup;
using Groups = std::vector<DxfGroup>;

constexpr std::size_t kPieceBytes = 250;  // what every reader takes in one group of a text

struct GroupRange {
    std::size_t from = 0;
    std::size_t to = 0;
};

// Where the record's own groups end: its extended data, or the copy of a multi-line text that
// later programs add after a 101 group, follow.
std::size_t textOwnEnd(const Groups& g) {
    for (std::size_t i = 1; i < g.size(); ++i)
        if (g[i].code == 1001 || g[i].code == 101) return i;
    return g.size();
}

bool textHasMarkers(const Groups& g) {
    const std::size_t end = textOwnEnd(g);
    for (std::size_t i = 1; i < end; ++i)
        if (g[i].code == 100) return true;
    return false;
}

// The groups of the `nth` subclass named `marker`; a record without markers (release 12, or
// a careless writer) is one run. A subclass the record lacks is added at the end of its own
// groups when `add`.
std::optional<GroupRange> subclassRange(Groups& g, const char* marker, int nth, bool add) {
    const std::size_t end = textOwnEnd(g);
    if (!textHasMarkers(g)) return GroupRange{1, end};
    int seen = 0;
    for (std::size_t i = 1; i < end; ++i) {
        if (g[i].code != 100 || g[i].value.trimmed() != QLatin1String(marker) || seen++ != nth) continue;
        std::size_t to = i + 1;
        while (to < end && g[to].code != 100) ++to;
        return GroupRange{i + 1, to};
    }
    if (!add) return std::nullopt;
    g.insert(g.begin() + static_cast<std::ptrdiff_t>(end), {100, QLatin1String(marker)});
    return GroupRange{end + 1, end + 1};
}

// Sets every group of `code` in the range (a careless writer may give one twice: whichever a
// reader takes says the new value) unless `same` says it holds the value already; a group the
// range lacks is added at its end unless `absentSame`.
void putValue(Groups& g, const GroupRange& range, int code, const QString& value, const std::function<bool(const QString&)>& same,
         bool absentSame) {
    bool found = false;
    for (std::size_t i = range.from; i < range.to; ++i) {
        if (g[i].code != code) continue;
        found = true;
        if (!same(g[i].value)) g[i].value = value;
    }
    if (!found && !absentSame) g.insert(g.begin() + static_cast<std::ptrdiff_t>(range.to), {code, value});
}

void putNumber(Groups& g, const GroupRange& range, int code, double value, double absent) {
    putValue(g, range, code, memory::groupText(value), [&](const QString& kept) { return memory::groupNumber(kept) == value; },
        value == absent);
}

void putInteger(Groups& g, const GroupRange& range, int code, int value, int absent) {
    putValue(g, range, code, QString::number(value), [&](const QString& kept) { return kept.trimmed().toInt() == value; },
        value == absent);
}

bool sameAngle(double degreesA, double degreesB) {
    const double turn = std::remainder(degreesA - degreesB, 360.0);
    return std::abs(turn) < 1e-9;
}

void putDegrees(Groups& g, const GroupRange& range, int code, double radians) {
    const double degrees = radians * 180.0 / std::numbers::pi;
    putValue(g, range, code, memory::groupText(degrees), [&](const QString& kept) { return sameAngle(memory::groupNumber(kept), degrees); },
        sameAngle(degrees, 0.0));
}

// `absent`: what a reader takes when the group is left out (none: the group is always there).
void putText(Groups& g, const GroupRange& range, int code, const QString& value, const KeptTextCodec& codec,
             const std::optional<QString>& absent) {
    const QString bytes = dxf::keptBytes(codec.encoder.encode(value));
    putValue(g, range, code, bytes,
        [&](const QString& kept) { return codec.decoder.decode(dxf::bytesOf(kept)) == value; },
        absent && value.compare(*absent, Qt::CaseInsensitive) == 0);
}

// A point under `code`, `code` + 10 and + 20; one the range lacks is added unless `absentSame`.
void putPoint(Groups& g, const GroupRange& range, int code, const Point3& p, bool absentSame) {
    for (std::size_t i = range.from; i < range.to; ++i) {
        if (g[i].code != code) continue;
        int last = 0;
        if (memory::groupPoint(g, i, last) != p) memory::setGroupPoint(g, i, last, p);
        return;
    }
    if (absentSame) return;
    g.insert(g.begin() + static_cast<std::ptrdiff_t>(range.to),
             {{code, memory::groupText(p.x)}, {code + 10, memory::groupText(p.y)}, {code + 20, memory::groupText(p.z)}});
}

bool wrote(std::uint16_t parts, EntityPart part) { return (parts & Entity::partBit(part)) != 0; }

std::optional<GroupRange> firstOfCode(const Groups& g, std::size_t from, std::size_t to, int code) {
    for (std::size_t i = from; i < to; ++i)
        if (g[i].code == code) return GroupRange{i, i + 1};
    return std::nullopt;
}

// The copy of the text after its 101 group: its own direction (10) and place (11).
std::optional<GroupRange> embeddedCopy(const Groups& g) {
    for (std::size_t i = 1; i < g.size(); ++i) {
        if (g[i].code == 1001) return std::nullopt;
        if (g[i].code != 101) continue;
        std::size_t to = i + 1;
        while (to < g.size() && g[to].code != 1001) ++to;
        return GroupRange{i + 1, to};
    }
    return std::nullopt;
}

}  // namespace

std::uint16_t textPartBits() {
    return Entity::partBit(EntityPart::Contents) | Entity::partBit(EntityPart::Style) |
           Entity::partBit(EntityPart::Height) | Entity::partBit(EntityPart::WidthFactor) |
           Entity::partBit(EntityPart::Rotation) | Entity::partBit(EntityPart::Placement);
}

void putSingleLineParts(dxf::KeptRecord& record, std::uint16_t parts, const dxf::DxfTextProperties& now,
                        const QString& contents, const KeptTextCodec& codec) {
    Groups& g = record.groups;
    const QString type = record.type();
    auto text = [&] { return *subclassRange(g, "AcDbText", 0, true); };
    if (wrote(parts, EntityPart::Contents)) {
        // A careless writer may give the contents twice: whichever a reader takes says them.
        const GroupRange range = text();
        bool found = false;
        for (std::size_t i = range.from; i < range.to; ++i) {
            if (g[i].code != 1) continue;
            found = true;
            const std::string kept = dxf::bytesOf(g[i].value);
            if (codec.decoder.decode(kept) != contents)
                g[i].value = dxf::keptBytes(
                    dxf::spliceText(kept, {}, contents, codec.decoder, codec.encoder, std::string::npos).bytes);
        }
        if (!found) putText(g, range, 1, contents, codec, std::nullopt);
    }
    if (wrote(parts, EntityPart::Style)) putText(g, text(), 7, now.style, codec, QStringLiteral("Standard"));
    if (wrote(parts, EntityPart::Height)) putNumber(g, text(), 40, now.height, std::nan(""));
    if (wrote(parts, EntityPart::WidthFactor)) putNumber(g, text(), 41, now.widthFactor, 1.0);
    if (wrote(parts, EntityPart::Rotation)) putDegrees(g, text(), 50, now.rotation);
    if (!wrote(parts, EntityPart::Placement)) return;
    putPoint(g, text(), 10, now.insertion, false);
    putPoint(g, text(), 11, now.alignment, now.horizontal == 0 && now.vertical == 0);
    putInteger(g, text(), 72, now.horizontal, 0);
    // The vertical justification stands in a subclass of its own.
    if (type == QLatin1String("TEXT")) {
        const bool absent = now.vertical == 0;
        if (const auto second = subclassRange(g, "AcDbText", 1, !absent)) putInteger(g, *second, 73, now.vertical, 0);
    } else {
        const char* marker = type == QLatin1String("ATTDEF") ? "AcDbAttributeDefinition" : "AcDbAttribute";
        if (const auto own = subclassRange(g, marker, 0, now.vertical != 0)) putInteger(g, *own, 74, now.vertical, 0);
    }
}

QString paragraphContents(const dxf::KeptRecord& record, const dxf::DxfTextDecoder& decoder) {
    const Groups& g = record.groups;
    std::string bytes, last;
    const std::size_t end = textOwnEnd(g);
    for (std::size_t i = 1; i < end; ++i) {
        if (g[i].code == 3) bytes += dxf::bytesOf(g[i].value);
        if (g[i].code == 1) last = dxf::bytesOf(g[i].value);
    }
    // Decoded whole: a character the file cut between two pieces is read as one.
    return decoder.decode(bytes + last);
}

void putParagraphParts(dxf::KeptRecord& record, std::uint16_t parts, const dxf::DxfMText& now, const Point3& normal,
                       const KeptTextCodec& codec) {
    Groups& g = record.groups;
    auto own = [&] { return *subclassRange(g, "AcDbMText", 0, true); };
    if (wrote(parts, EntityPart::Contents) && paragraphContents(record, codec.decoder) != now.text) {
        const GroupRange range = own();
        // The file's pieces as one run of bytes, and where the file cut it.
        std::string bytes, last;
        std::vector<std::size_t> cuts;
        for (std::size_t i = range.from; i < range.to; ++i) {
            if (g[i].code == 3) {
                bytes += dxf::bytesOf(g[i].value);
                cuts.push_back(bytes.size());
            } else if (g[i].code == 1) {
                last = dxf::bytesOf(g[i].value);
            }
        }
        bytes += last;
        const dxf::SplicedText spliced =
            dxf::spliceText(bytes, cuts, now.text, codec.decoder, codec.encoder, kPieceBytes);
        const std::vector<std::string> cut = dxf::piecesOf(spliced, kPieceBytes);
        Groups pieces;
        for (std::size_t i = 0; i < cut.size(); ++i)
            pieces.push_back({i + 1 < cut.size() ? 3 : 1, dxf::keptBytes(cut[i])});
        std::size_t at = range.to;
        Groups kept;
        for (std::size_t i = 0; i < g.size(); ++i) {
            const bool piece = i >= range.from && i < range.to && (g[i].code == 3 || g[i].code == 1);
            if (piece && at == range.to) at = kept.size();
            if (!piece) kept.push_back(g[i]);
        }
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(at), pieces.begin(), pieces.end());
        g = std::move(kept);
    }
    if (wrote(parts, EntityPart::Style)) putText(g, own(), 7, now.style, codec, QStringLiteral("Standard"));
    if (wrote(parts, EntityPart::Height)) putNumber(g, own(), 40, now.height, std::nan(""));
    if (wrote(parts, EntityPart::Placement)) {
        putPoint(g, own(), 10, now.insertion, false);
        putInteger(g, own(), 71, now.attachment, -1);
        if (const auto copy = embeddedCopy(g)) putPoint(g, *copy, 11, now.insertion, true);
    }
    if (!wrote(parts, EntityPart::Rotation)) return;
    // The rotation goes where the file says it: its angle (degrees in the text's plane), its
    // direction (in world terms), or both; a text that says neither gets the direction.
    const GroupRange range = own();
    const bool angle = firstOfCode(g, range.from, range.to, 50).has_value();
    const bool direction = firstOfCode(g, range.from, range.to, 11).has_value();
    const Point3 world = geometry::Ocs(normal).toWorld({std::cos(now.rotation), std::sin(now.rotation), 0.0});
    if (angle) putDegrees(g, own(), 50, now.rotation);
    if (direction || !angle) {
        const GroupRange at = own();
        bool same = false;
        if (const auto found = firstOfCode(g, at.from, at.to, 11)) {
            int last = 0;
            const Point3 kept = memory::groupPoint(g, found->from, last);
            const double length = std::hypot(kept.x, kept.y, kept.z);
            same = length > 0 && std::abs(kept.x / length - world.x) < 1e-12 &&
                   std::abs(kept.y / length - world.y) < 1e-12 && std::abs(kept.z / length - world.z) < 1e-12;
        }
        if (!same) putPoint(g, at, 11, world, !direction && now.rotation == 0.0);
    }
    if (const auto copy = embeddedCopy(g)) putPoint(g, *copy, 10, world, true);
}

}  // namespace cad::memory

namespace cad::memory {

namespace {

// A group of a record's bytes: its code (-1 for a code line that is not a plain number), its
// value's line, and where it starts and ends.
struct RawGroup {
    int code = -1;
    std::string_view value;
    std::size_t start = 0, end = 0;
};

// The groups of a record's bytes whose lines end in LF (a CR before it is no part of a line),
// one at a time, as forEachRawGroup reads them: a record that goes through a tool by the
// thousand is read with a search for each line's end alone.
class RawGroups {
public:
    explicit RawGroups(std::string_view raw) : raw_(raw), lines_(raw) {}
    bool next(RawGroup& group) {
        std::string_view code;
        group.start = lines_.at();
        if (!lines_.next(code) || !lines_.next(group.value)) return false;
        group.end = std::min(lines_.at(), raw_.size());
        group.code = codeOf(code);
        return true;
    }

private:
    // Right-aligned digits, blanks after them allowed.
    static int codeOf(std::string_view line) {
        std::size_t k = 0;
        while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
        int code = 0, digits = 0;
        for (; k < line.size() && line[k] >= '0' && line[k] <= '9' && digits < 9; ++k, ++digits)
            code = code * 10 + (line[k] - '0');
        if (digits == 0 || (k < line.size() && line[k] != ' ' && line[k] != '\t')) return -1;
        return code;
    }

    std::string_view raw_;
    dxf::KeptLines lines_;
};

}  // namespace

bool withContents(std::string_view raw, bool paragraph, const QString& contents, const KeptTextCodec& codec,
                  std::string& out) {
    // Files from old Macintosh programs end their lines with CR alone: their groups are read.
    if (raw.find('\n') == std::string_view::npos) return false;
    std::size_t runStart = 0, runEnd = 0;  // the contents' lines, from the first code line on
    bool inRun = false, ended = false;
    // The contents' bytes: the file's own while they stand in one group, else gathered.
    std::string_view bytes;
    std::string gathered;
    std::vector<std::size_t> cuts;  // where the file ended its pieces
    RawGroups groups(raw);
    RawGroup group;
    while (groups.next(group)) {
        if (group.code < 0 || group.code == 999) return false;
        const bool piece = paragraph && group.code == 3;
        if (piece || group.code == 1) {
            // The contents stand together, once, and end with their group 1.
            if (ended || (inRun && !paragraph)) return false;
            if (!inRun) {
                runStart = group.start;
                bytes = group.value;
            } else {
                if (gathered.empty()) gathered.assign(bytes);
                gathered.append(group.value);
                bytes = gathered;
            }
            inRun = true;
            if (piece) {
                cuts.push_back(bytes.size());
            } else {
                ended = true;
                runEnd = group.end;
            }
        } else if (inRun && !ended) {
            return false;
        }
    }
    if (!ended) return false;
    bool wellFormed = false;
    const QString was = codec.decoder.decode(bytes, &wellFormed);
    if (was == contents) {
        out.append(raw);
        return true;
    }
    const std::size_t most = paragraph ? kPieceBytes : std::string::npos;
    const dxf::SplicedText spliced =
        dxf::spliceText(bytes, cuts, contents, codec.decoder, codec.encoder, most, &was, wellFormed);
    out.append(raw.substr(0, runStart));
    if (paragraph) {
        const std::vector<std::string> pieces = dxf::piecesOf(spliced, most);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            out += i + 1 < pieces.size() ? "  3\n" : "  1\n";
            out += pieces[i];
            out += '\n';
        }
        if (pieces.empty()) out += "  1\n\n";
    } else {
        out += "  1\n";
        out += spliced.bytes;
        out += '\n';
    }
    out.append(raw.substr(runEnd));
    return true;
}

}  // namespace cad::memory
