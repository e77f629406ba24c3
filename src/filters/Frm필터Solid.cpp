/*
 * Sets up the solid filter: TypeFilterForm gets the object name, the title, the DXF type SOLID to
 * match, the type's label and a help text split over two lines.
 */
#include "filters/Frm필터Solid.h"

namespace filters {

Frm필터Solid::Frm필터Solid()
    : TypeFilterForm(QStringLiteral("Frm필터Solid"), QStringLiteral("택선 드리솔"), QStringLiteral("SOLID"),
                     QStringLiteral("솔리드"), {QStringLiteral("솔리드(SOLID)만"), QStringLiteral("선택합니다.")}) {}

}  // namespace filters
