/*
 * Sets up the line filter: TypeFilterForm gets the object name, the title, the DXF type LINE to
 * match, the type's label and one help line.
 */
#include "filters/Frm필터Line.h"

namespace filters {

Frm필터Line::Frm필터Line()
    : TypeFilterForm(QStringLiteral("Frm필터Line"), QStringLiteral("택선만선"), QStringLiteral("LINE"),
                     QStringLiteral("선"), {QStringLiteral("선(LINE)만 선택합니다.")}) {}

}  // namespace filters
