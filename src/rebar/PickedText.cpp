/*
 * Reads the colour, layer and style name of a picked text into a TextLook and gives them to a new
 * text, setting the layer last.
 */
#include "rebar/PickedText.h"

#include "host/TextMembers.h"
#include "platform/cad/entities/Text.h"

namespace rebar {

TextLook LookOf(const cad::EntityPtr& text) { return TextLook{text->Color(), text->Layer(), host::StyleNameOf(text)}; }

void ApplyLook(cad::Text& text, const TextLook& look) {
    text.setColor(look.color);
    text.setStyleName(look.style);
    text.setLayer(look.layer);
}

}  // namespace rebar
