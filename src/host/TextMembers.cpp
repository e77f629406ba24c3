#include "host/TextMembers.h"

#include "host/HostState.h"
#include "platform/cad/Error.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/Text.h"

#include <typeinfo>
#include <utility>

namespace host {

namespace {

[[noreturn]] void lacks(const char* member) {
    cad::fail(cad::ErrorKind::NotSupported,
              QStringLiteral("Object doesn't support this property or method: %1").arg(QLatin1String(member)));
}

// Calls `action` with the entity as Text or as MText. The caller holds the entity: a plain
// downcast does, without a count of owners taken and given back for every member read; and
// a text that is exactly a Text (most are) needs no search of the class tree.
template <class Action>
decltype(auto) withText(const cad::EntityPtr& entity, const char* member, Action&& action) {
    cad::Entity* const object = entity.get();
    if (object && typeid(*object) == typeid(cad::Text)) return action(static_cast<cad::Text&>(*object));
    if (auto* single = dynamic_cast<cad::Text*>(object)) return action(*single);
    if (auto* multi = dynamic_cast<cad::MText*>(object)) return action(*multi);
    lacks(member);
}

}  // namespace

const QString& TextStringOf(const cad::EntityPtr& entity) {
    return withText(entity, "TextString", [](auto& t) -> const QString& { return t.TextString(); });
}

void SetTextStringOf(const cad::EntityPtr& entity, QString content) {
    // A text made for the entity alone (a tool's new contents) is handed on, not shared.
    withText(entity, "TextString", [&](auto& t) { t.setTextString(std::move(content)); });
}

double HeightOf(const cad::EntityPtr& entity) {
    return withText(entity, "Height", [](auto& t) { return t.Height(); });
}

void SetHeightOf(const cad::EntityPtr& entity, double height) {
    withText(entity, "Height", [&](auto& t) { t.setHeight(height); });
}

QString StyleNameOf(const cad::EntityPtr& entity) {
    return withText(entity, "StyleName", [](auto& t) { return t.StyleName(); });
}

void SetStyleNameOf(const cad::EntityPtr& entity, const QString& style) {
    withText(entity, "StyleName", [&](auto& t) { t.setStyleName(style); });
}

cad::Point3 InsertionPointOf(const cad::EntityPtr& entity) {
    return withText(entity, "InsertionPoint", [](auto& t) { return t.InsertionPoint(); });
}

void SetInsertionPointOf(const cad::EntityPtr& entity, const cad::Point3& point) {
    withText(entity, "InsertionPoint", [&](auto& t) { t.setInsertionPoint(point); });
}

double RotationOf(const cad::EntityPtr& entity) {
    return withText(entity, "Rotation", [](auto& t) { return t.Rotation(); });
}

void SetRotationOf(const cad::EntityPtr& entity, double radians) {
    if (auto block = cad::entityAs<cad::BlockReference>(entity)) {
        block->setRotation(radians);
        return;
    }
    withText(entity, "Rotation", [&](auto& t) { t.setRotation(radians); });
}

QString EntityKindOf(const cad::EntityPtr& entity) {
    return ReleaseNumber() >= 15 ? entity->ObjectName() : entity->EntityName();
}

}  // namespace host
