/*
 * Reads a TrueType font file once and gives each character's advance width in capital heights.
 * read loads the table directory and keeps the hmtx table and the chosen Unicode cmap subtable,
 * along with the count of horizontal metrics and the capital height. glyphOf maps a code point to
 * a glyph through that subtable, and advance looks up the glyph's width. Byte reads outside a
 * table give 0, so a short table yields glyph 0 or zero values.
 */
#include "platform/cad/entities/TrueTypeAdvances.h"

#include <QFile>

#include <cstdint>
#include <utility>

namespace cad {

namespace {

// Big-endian, as TrueType stores numbers: bytes 0x01 0x02 read 258.
unsigned u16(const QByteArray& data, qsizetype at) {
    if (at < 0 || at + 2 > data.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return (unsigned(p[0]) << 8) | p[1];
}

unsigned long u32(const QByteArray& data, qsizetype at) {
    return (static_cast<unsigned long>(u16(data, at)) << 16) | u16(data, at + 2);
}

// `size` bytes of the file from `offset`; empty when the file is shorter.
QByteArray readAt(QFile& file, qint64 offset, qint64 size) {
    if (offset < 0 || size <= 0 || !file.seek(offset)) return {};
    QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

// The Unicode subtable of a cmap table: the full repertoire (3, 10; format 12) before the
// basic plane (3, 1; format 4). Returns its format, 0 for none; `at` is its offset.
int unicodeSubtable(const QByteArray& cmap, qsizetype& at) {
    int found = 0;
    // The cmap header holds the subtable count at byte 2, then 8-byte records from byte 4:
    // platform, encoding, 32-bit offset.
    const unsigned subtables = u16(cmap, 2);
    for (unsigned i = 0; i < subtables; ++i) {
        const qsizetype record = 4 + 8 * static_cast<qsizetype>(i);
        const unsigned platform = u16(cmap, record), encoding = u16(cmap, record + 2);
        const auto offset = static_cast<qsizetype>(u32(cmap, record + 4));
        const int format = static_cast<int>(u16(cmap, offset));
        if (platform == 3 && encoding == 10 && format == 12) {
            at = offset;
            return 12;
        }
        // A format 4 match is remembered but the scan goes on, so a later format 12 still wins; of
        // several format 4 records the last is kept.
        if (platform == 3 && encoding == 1 && format == 4) at = offset, found = 4;
    }
    return found;
}

}  // namespace

std::optional<TrueTypeAdvances> TrueTypeAdvances::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray start = file.read(12);
    // numTables sits at byte 4; each 16-byte directory record holds tag, checksum, offset at 8 and
    // length at 12.
    const unsigned tables = u16(start, 4);
    const QByteArray directory = file.read(16 * static_cast<qint64>(tables));
    if (start.size() < 12 || directory.size() < 16 * static_cast<qsizetype>(tables)) return std::nullopt;
    QByteArray head, hhea, os2, cmap;
    TrueTypeAdvances font;
    for (unsigned i = 0; i < tables; ++i) {
        const qsizetype record = 16 * static_cast<qsizetype>(i);
        const QByteArray tag = directory.mid(record, 4);
        QByteArray* table = tag == "head" ? &head
                            : tag == "hhea" ? &hhea
                            : tag == "hmtx" ? &font.hmtx_
                            : tag == "OS/2" ? &os2
                            : tag == "cmap" ? &cmap
                                            : nullptr;
        if (table)
            *table = readAt(file, static_cast<qint64>(u32(directory, record + 8)),
                            static_cast<qint64>(u32(directory, record + 12)));
    }
    if (head.isEmpty() || hhea.isEmpty() || font.hmtx_.isEmpty() || cmap.isEmpty()) return std::nullopt;
    // hhea's numberOfHMetrics at byte 34; head's unitsPerEm at byte 18.
    font.metrics_ = u16(hhea, 34);
    const double unitsPerEm = u16(head, 18);
    // The capitals' height the font gives (OS/2 from version 2 on), else seven tenths of its
    // em, as the drawing font's metrics take it too.
    const auto capHeight = static_cast<std::int16_t>(!os2.isEmpty() && u16(os2, 0) >= 2 ? u16(os2, 88) : 0);
    // For example, an em of 1000 units without a cap height gives cap_ 700.
    font.cap_ = capHeight > 0 ? capHeight : unitsPerEm * 0.7;
    qsizetype at = 0;
    font.cmapFormat_ = unicodeSubtable(cmap, at);
    if (!font.cmapFormat_) return std::nullopt;
    // To the table's end: a format 4 subtable of a large font can be longer than its 16-bit
    // length says.
    font.cmapTable_ = cmap.mid(at);
    // A zero metric count would make metrics_ - 1 wrap around in advance().
    if (font.metrics_ == 0 || font.cap_ <= 0) return std::nullopt;
    return font;
}

unsigned TrueTypeAdvances::glyphOf(char32_t c) const {
    const QByteArray& cmap = cmapTable_;
    if (cmapFormat_ == 12) {
        // Groups of 12 bytes (first, last, first glyph) start at byte 16 in ascending order. For
        // example, 0x41..0x5A from glyph 36 maps 0x43 to 38.
        const unsigned long groups = u32(cmap, 12);
        for (unsigned long i = 0; i < groups; ++i) {
            const qsizetype group = 16 + 12 * static_cast<qsizetype>(i);
            const unsigned long first = u32(cmap, group), last = u32(cmap, group + 4);
            if (c < first) break;
            if (c <= last) return static_cast<unsigned>(u32(cmap, group + 8) + (c - first));
        }
        return 0;
    }
    if (c > 0xFFFF) return 0;
    // segCountX2 at byte 6; the endCode, startCode, idDelta and idRangeOffset arrays follow from
    // byte 14, with a 2-byte pad after endCode.
    const unsigned segments = u16(cmap, 6) / 2;
    const qsizetype ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    ranges = deltas + 2 * segments;
    for (unsigned i = 0; i < segments; ++i) {
        if (c > u16(cmap, ends + 2 * i)) continue;
        const unsigned start = u16(cmap, starts + 2 * i);
        if (c < start) return 0;
        const unsigned delta = u16(cmap, deltas + 2 * i), range = u16(cmap, ranges + 2 * i);
        // The delta is added modulo 65536.
        if (range == 0) return (c + delta) & 0xFFFFu;
        // idRangeOffset counts from its own slot, hence the base ranges + 2 * i.
        const unsigned glyph = u16(cmap, ranges + 2 * i + range + 2 * (c - start));
        return glyph ? (glyph + delta) & 0xFFFFu : 0;
    }
    return 0;
}

std::optional<double> TrueTypeAdvances::advance(char32_t c) const {
    const unsigned glyph = glyphOf(c);
    if (!glyph) return std::nullopt;
    // Glyphs past numberOfHMetrics share the last advance.
    const unsigned metric = glyph < metrics_ ? glyph : metrics_ - 1;
    // The advance is the first half of each 4-byte record: 600 units over a cap of 700 gives about
    // 0.857.
    return u16(hmtx_, 4 * static_cast<qsizetype>(metric)) / cap_;
}

}  // namespace cad
