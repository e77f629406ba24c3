#pragma once

// Single-line texts in AcadDoc's model space, placed by their middle point. Host failures
// pass to the caller.

#include "platform/cad/Point3.h"

#include <QString>

namespace host {

// The text is centred on the point, vertically and horizontally.
void AddTextMiddleCenter(const QString& text, const cad::Point3& point, float height);
// The text ends at the point, its vertical middle on it.
void AddTextMiddleRight(const QString& text, const cad::Point3& point, float height);
// The text begins at the point, its vertical middle on it.
void AddTextMiddleLeft(const QString& text, const cad::Point3& point, float height);

}  // namespace host
