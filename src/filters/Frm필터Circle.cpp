/*
 * Sets up the circle filter: TypeFilterForm gets the object name, the title, the DXF type CIRCLE
 * to match, the type's label and one help line.
 */
#include "filters/Frm필터Circle.h"

namespace filters {

Frm필터Circle::Frm필터Circle()
    : TypeFilterForm(QStringLiteral("Frm필터Circle"), QStringLiteral("택선만원"), QStringLiteral("CIRCLE"),
                     QStringLiteral("원"), {QStringLiteral("원(CIRCLE)만 선택합니다.")}) {}

}  // namespace filters
