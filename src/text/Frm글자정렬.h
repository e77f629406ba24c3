#pragma once

// The alignment window: moves the picked texts onto the horizontal or the vertical line
// through a base point the user picks, and gives them one of twelve justifications.

#include "forms/ToolForm.h"
#include "text/AlignmentGrid.h"

#include <array>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace text {

class Frm글자정렬 : public forms::ToolForm {
public:
    Frm글자정렬();

    QGroupBox* Frame정렬방법 = nullptr;
    QRadioButton* Opt수평 = nullptr;
    QRadioButton* Opt수직 = nullptr;
    QGroupBox* Frame정렬위치 = nullptr;
    // Opt06 ... Opt14 and Opt00 ... Opt02, in the grid's order (AlignmentGrid()).
    std::array<QRadioButton*, 12> GridOptions{};

    void Cmd확인_Click() override;

    // The justification of the chosen grid option.
    const AlignmentChoice& Choice() const;

    static inline const QString BasePointPrompt = QStringLiteral("정렬할 기준점을 선택해 주세요. : ");
};

}  // namespace text
