#pragma once

// The members the tools use on a picked text, whichever kind it is: a single-line text (TEXT)
// or a multi-line text (MTEXT). Any other object fails NotSupported with the message of a
// late-bound call of a member the object lacks; the one exception is a rotation given to a
// block reference, which tools that turn objects turn alike.

#include "platform/cad/Entity.h"
#include "platform/cad/Point3.h"

#include <QString>

namespace host {

const QString& TextStringOf(const cad::EntityPtr& entity);
void SetTextStringOf(const cad::EntityPtr& entity, QString content);
double HeightOf(const cad::EntityPtr& entity);
void SetHeightOf(const cad::EntityPtr& entity, double height);
QString StyleNameOf(const cad::EntityPtr& entity);
void SetStyleNameOf(const cad::EntityPtr& entity, const QString& style);
cad::Point3 InsertionPointOf(const cad::EntityPtr& entity);
void SetInsertionPointOf(const cad::EntityPtr& entity, const cad::Point3& point);
double RotationOf(const cad::EntityPtr& entity);
// Texts, multi-line texts and block references.
void SetRotationOf(const cad::EntityPtr& entity, double radians);

// The entity's class name as the running release gives it: ObjectName from release 15 on,
// EntityName before.
QString EntityKindOf(const cad::EntityPtr& entity);

}  // namespace host
