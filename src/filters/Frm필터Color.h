#pragma once

// Picks only objects of the colour number in Txt색상 (their own colour: objects drawn
// ByLayer are not picked). Nine swatches fill the box with the numbers 1 to 9; an empty box
// makes OK do nothing.

#include "filters/FilterForm.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace filters {

class Frm필터Color : public FilterForm {
public:
    Frm필터Color();

    QGroupBox* Frame색상선택 = nullptr;
    // Picture1(1) .. Picture1(9); element 0 is unused.
    std::array<QLabel*, 10> Picture1{};
    QLabel* Lbl색상번호 = nullptr;
    QLineEdit* Txt색상 = nullptr;

    FilterPairs Filter() const override;
    // Swatch `index` (1 to 9) chosen: its number into the box, only it marked.
    void Picture1_Click(std::int16_t index);
    // A click into the box: no swatch marked.
    void Txt색상_Click();
    // The swatch that carries the border, or 0.
    int MarkedSwatch() const;

    // The colour each swatch shows for its number.
    static QColor SwatchColor(int index);

protected:
    bool ReadyToRun() const override;

private:
    void MarkSwatch(int index);
};

}  // namespace filters
