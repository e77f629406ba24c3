#include "rebar/PickedText.h"

#include "host/HostState.h"
#include "platform/cad/Error.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"

namespace rebar {

namespace {

[[noreturn]] void notAText(const char* member) {
    throw cad::Error(cad::ErrorKind::NotSupported,
                     QStringLiteral("Object doesn't support this property or method: %1").arg(QLatin1String(member)));
}

}  // namespace

cad::Point3 InsertionPointOf(const cad::EntityPtr& text) {
    if (auto t = cad::entityAs<cad::Text>(text)) return t->InsertionPoint();
    if (auto m = cad::entityAs<cad::MText>(text)) return m->InsertionPoint();
    notAText("InsertionPoint");
}

double HeightOf(const cad::EntityPtr& text) {
    if (auto t = cad::entityAs<cad::Text>(text)) return t->Height();
    if (auto m = cad::entityAs<cad::MText>(text)) return m->Height();
    notAText("Height");
}

QString StyleNameOf(const cad::EntityPtr& text) {
    if (auto t = cad::entityAs<cad::Text>(text)) return t->StyleName();
    if (auto m = cad::entityAs<cad::MText>(text)) return m->StyleName();
    notAText("StyleName");
}

QString ClassNameOf(const cad::EntityPtr& entity) {
    return host::ReleaseNumber() >= 15 ? entity->ObjectName() : entity->EntityName();
}

TextLook LookOf(const cad::EntityPtr& text) { return TextLook{text->Color(), text->Layer(), StyleNameOf(text)}; }

void ApplyLook(cad::Text& text, const TextLook& look) {
    text.setColor(look.color);
    text.setStyleName(look.style);
    text.setLayer(look.layer);
}

}  // namespace rebar
