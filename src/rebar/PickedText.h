#pragma once

// The members the rebar tools read from and write to a picked text, whichever kind it is: a
// single-line text (TEXT) or a multi-line text (MTEXT). Any other kind fails NotSupported, as
// a call of a member the object lacks does.

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace cad {
class Text;
}

namespace rebar {

cad::Point3 InsertionPointOf(const cad::EntityPtr& text);
double HeightOf(const cad::EntityPtr& text);
QString StyleNameOf(const cad::EntityPtr& text);

// The entity's class name as the running release gives it: ObjectName from release 15 on,
// EntityName before.
QString ClassNameOf(const cad::EntityPtr& entity);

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
