#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cad {

// The advance widths of a TrueType font file's characters, read from its own tables (cmap,
// hmtx, head, hhea, OS/2), so that a text measures the same with or without a screen, and
// in a program that draws nothing.
class TrueTypeAdvances {
public:
    // Null when the file cannot be read or is not a TrueType font with those tables.
    static std::optional<TrueTypeAdvances> read(const QString& path);

    // The advance of a character in heights of the font's capitals; null when the font has
    // no glyph for it.
    std::optional<double> advance(char32_t c) const;

private:
    TrueTypeAdvances() = default;
    unsigned glyphOf(char32_t c) const;

    // Of the file only the tables the advances need are held: a font of the full Korean
    // repertoire is megabytes of outlines that measuring never reads.
    QByteArray cmapTable_;  // the Unicode subtable alone
    int cmapFormat_ = 0;    // 4 or 12
    QByteArray hmtx_;
    unsigned metrics_ = 0;  // long horizontal metrics
    double cap_ = 0.0;      // in font units
};

}  // namespace cad
