#pragma once

// The bar schedule mode: the user picks the bubbles and the table's origin; the bar detail
// at every bubble is read and the table drawn in the chosen layout.

#include "schedule/ScheduleRun.h"

class QWidget;

namespace schedule {

// Whether the inputs let a run start: radius x row pitch x rows per block above 0, the
// rows rounding to at least one, and in the road layout a split diameter from 13 to 32.
bool ScheduleInputsAccepted(const ScheduleParameters& p);

// One run. False when the inputs were refused (nothing changed, the window stays shown);
// otherwise the run has ended through its clean-up, whatever happened in it.
bool BuildScheduleFromDetails(const ScheduleParameters& p, CellTextStyle& cell, QWidget* window);

inline const QString kOriginPrompt = QStringLiteral("표를 작성하고자 하는 한점을 클릭하시오. : ");
inline const QString kNoMarkLine = QStringLiteral("선택한 원 안에서 철근기호를 찾지 못해 표를 작성하지 않았습니다.");

}  // namespace schedule
