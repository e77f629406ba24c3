#pragma once

// The look a new rebar text takes over from the picked text it is made from.

#include "platform/cad/Entity.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace cad {
class Text;
}

namespace rebar {

// What a new text takes over from the text it was made from.
struct TextLook {
    std::int16_t color = cad::ColorByLayer;
    QString layer;
    QString style;
};
TextLook LookOf(const cad::EntityPtr& text);

// Gives a new text the look. The layer comes last: a text moved onto a locked layer refuses
// every later change, so it must already be complete by then.
void ApplyLook(cad::Text& text, const TextLook& look);

}  // namespace rebar
