/*
 * Sets up the hatch filter: TypeFilterForm gets the object name, the title, the DXF type HATCH to
 * match, the type's label and one help line.
 */
#include "filters/Frm필터Hatch.h"

namespace filters {

Frm필터Hatch::Frm필터Hatch()
    : TypeFilterForm(QStringLiteral("Frm필터Hatch"), QStringLiteral("택선 치해"), QStringLiteral("HATCH"),
                     QStringLiteral("해치"), {QStringLiteral("해치(HATCH)만 선택합니다.")}) {}

}  // namespace filters
