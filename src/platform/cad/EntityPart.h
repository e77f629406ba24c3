#pragma once

#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <new>
#include <utility>
#include <variant>

namespace cad {

// What one change of an entity writes. A drawing that keeps changes to take them back keeps a
// part that a setter writes alone, and the whole state for any other change (Whole: a move, a
// turn, a common property): a tool changing the height of a hundred thousand texts keeps a
// hundred thousand numbers.
enum class EntityPart : std::uint8_t {
    Whole,
    Contents,     // TextString of a text or a paragraph text
    Style,        // a text's StyleName
    Height,       // a text's Height
    WidthFactor,  // a text's ScaleFactor
    Rotation,     // a text's Rotation
    Placement,    // a text's justification and the points it stands by
    // Changes that keep the whole state, named for the drawing, which writes an entity read
    // from a file in the file's form while only these changed it.
    Motion,   // a move or a turn
    Look,     // the colour or the layer
    Erasure,  // an erasure
};

// Whether undo keeps the change as a part alone (else as the whole state).
constexpr bool keptAsPart(EntityPart part) { return part != EntityPart::Whole && part <= EntityPart::Placement; }

// Where a single-line text stands: its justification and both of its points (which of them
// count follows from the justification).
struct TextPlacement {
    Point3 insertion;
    Point3 alignment;
    std::int16_t horizontal = 0;
    std::int16_t vertical = 0;
    friend bool operator==(const TextPlacement&, const TextPlacement&) = default;
};

// The value of one part: a text for Contents and Style, a number for Height, WidthFactor and
// Rotation, a TextPlacement for Placement.
using EntityPartValue = std::variant<QString, double, TextPlacement>;

// A part's value kept where its drawing asks for it (Entity::modify; null: nothing to keep), in
// the form its part keeps: no variant between, as a tool's loop keeps one for each of many
// texts. A text's contents are handed over (the setter writes new ones next), not shared.
inline void keepPartValue(void* memory, QString&& value) {
    if (memory) new (memory) QString(std::move(value));
}
inline void keepPartValue(void* memory, const QString& value) {
    if (memory) new (memory) QString(value);
}
inline void keepPartValue(void* memory, double value) {
    if (memory) new (memory) double(value);
}
// A placement is filled in where it lies, member by member: a copy of a whole placement made
// aside would be read back in wide pieces over the narrow justification just written, which the
// processor cannot hand on from its writes and waits for.
inline void keepPartValue(void* memory, const Point3& insertion, const Point3& alignment, std::int16_t horizontal,
                          std::int16_t vertical) {
    if (!memory) return;
    auto* placement = new (memory) TextPlacement;
    placement->insertion = insertion;
    placement->alignment = alignment;
    placement->horizontal = horizontal;
    placement->vertical = vertical;
}

}  // namespace cad
