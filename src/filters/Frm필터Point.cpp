/*
 * Sets up the point filter: TypeFilterForm gets the object name, the title, the DXF type POINT to
 * match, the type's label and three help lines, including a tip about points left behind when
 * dimensions are exploded.
 */
#include "filters/Frm필터Point.h"

namespace filters {

Frm필터Point::Frm필터Point()
    : TypeFilterForm(QStringLiteral("Frm필터Point"), QStringLiteral("택선만점"), QStringLiteral("POINT"),
                     QStringLiteral("점"),
                     {QStringLiteral("점(POINT)만 선택합니다."), QStringLiteral("특히 치수선을 Explode 한후"),
                      QStringLiteral("생성된 점을 삭제할때 편리")}) {}

}  // namespace filters
