#include "platform/cad/entities/TrueTypeAdvances.h"

#include <QFile>

#include <cstdint>
#include <utility>

namespace cad {

std::optional<TrueTypeAdvances> TrueTypeAdvances::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    TrueTypeAdvances font(file.readAll());
    if (!font.settle()) return std::nullopt;
    return font;
}

unsigned TrueTypeAdvances::u16(qsizetype at) const {
    if (at < 0 || at + 2 > data_.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data_.constData()) + at;
    return (unsigned(p[0]) << 8) | p[1];
}

unsigned long TrueTypeAdvances::u32(qsizetype at) const {
    return (static_cast<unsigned long>(u16(at)) << 16) | u16(at + 2);
}

bool TrueTypeAdvances::settle() {
    qsizetype head = 0, hhea = 0, os2 = 0, cmap = 0;
    const unsigned tables = u16(4);
    for (unsigned i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * static_cast<qsizetype>(i);
        const QByteArray tag = data_.mid(record, 4);
        const auto offset = static_cast<qsizetype>(u32(record + 8));
        if (tag == "head") head = offset;
        if (tag == "hhea") hhea = offset;
        if (tag == "hmtx") hmtx_ = offset;
        if (tag == "OS/2") os2 = offset;
        if (tag == "cmap") cmap = offset;
    }
    if (!head || !hhea || !hmtx_ || !cmap) return false;
    metrics_ = u16(hhea + 34);
    const double unitsPerEm = u16(head + 18);
    // The capitals' height the font gives (OS/2 from version 2 on), else seven tenths of its
    // em, as the drawing font's metrics take it too.
    const auto capHeight = static_cast<std::int16_t>(os2 && u16(os2) >= 2 ? u16(os2 + 88) : 0);
    cap_ = capHeight > 0 ? capHeight : unitsPerEm * 0.7;
    // The Unicode subtable: the full repertoire (3, 10; format 12) before the basic plane
    // (3, 1; format 4).
    const unsigned subtables = u16(cmap + 2);
    for (unsigned i = 0; i < subtables; ++i) {
        const qsizetype record = cmap + 4 + 8 * static_cast<qsizetype>(i);
        const unsigned platform = u16(record), encoding = u16(record + 2);
        const qsizetype at = cmap + static_cast<qsizetype>(u32(record + 4));
        const int format = static_cast<int>(u16(at));
        if (platform == 3 && encoding == 10 && format == 12) {
            cmap_ = at, cmapFormat_ = 12;
            break;
        }
        if (platform == 3 && encoding == 1 && format == 4) cmap_ = at, cmapFormat_ = 4;
    }
    return cmap_ && metrics_ > 0 && cap_ > 0;
}

unsigned TrueTypeAdvances::glyphOf(char32_t c) const {
    if (cmapFormat_ == 12) {
        const unsigned long groups = u32(cmap_ + 12);
        for (unsigned long i = 0; i < groups; ++i) {
            const qsizetype group = cmap_ + 16 + 12 * static_cast<qsizetype>(i);
            const unsigned long first = u32(group), last = u32(group + 4);
            if (c < first) break;
            if (c <= last) return static_cast<unsigned>(u32(group + 8) + (c - first));
        }
        return 0;
    }
    if (c > 0xFFFF) return 0;
    const unsigned segments = u16(cmap_ + 6) / 2;
    const qsizetype ends = cmap_ + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    ranges = deltas + 2 * segments;
    for (unsigned i = 0; i < segments; ++i) {
        if (c > u16(ends + 2 * i)) continue;
        const unsigned start = u16(starts + 2 * i);
        if (c < start) return 0;
        const unsigned delta = u16(deltas + 2 * i), range = u16(ranges + 2 * i);
        if (range == 0) return (c + delta) & 0xFFFFu;
        const unsigned glyph = u16(ranges + 2 * i + range + 2 * (c - start));
        return glyph ? (glyph + delta) & 0xFFFFu : 0;
    }
    return 0;
}

std::optional<double> TrueTypeAdvances::advance(char32_t c) const {
    const unsigned glyph = glyphOf(c);
    if (!glyph) return std::nullopt;
    const unsigned metric = glyph < metrics_ ? glyph : metrics_ - 1;
    return u16(hmtx_ + 4 * static_cast<qsizetype>(metric)) / cap_;
}

}  // namespace cad
