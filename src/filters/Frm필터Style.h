#pragma once

// Picks only texts and multiline texts of the text style named in Cbo스타일. The window
// fills its style list itself (Style_init); Cancel only hides it, so it keeps its list and
// the chosen style until an OK unloads it.

#include "filters/FilterForm.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace filters {

class Frm필터Style : public FilterForm {
public:
    Frm필터Style();

    QGroupBox* Frame스타일종류 = nullptr;
    QLabel* Lbl스타일이름 = nullptr;
    QComboBox* Cbo스타일 = nullptr;

    FilterPairs Filter() const override;
    void Form_Load() override;
    // Fills an empty list with the drawing's text styles and the refresh item (the palette's
    // strip showing the progress) and puts the current TEXTSTYLE into an empty box. A list
    // of more than one entry is left alone, text and all.
    void Style_init();
    void Cbo스타일_Click();
};

}  // namespace filters
