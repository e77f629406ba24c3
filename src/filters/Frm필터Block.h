#pragma once

// Picks only references of the block named in Cbo블럭이름 ("모든 블럭": of every block). The
// palette fills the list; choosing its refresh item has the palette read it afresh.

#include "filters/FilterForm.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace filters {

class Frm필터Block : public FilterForm {
public:
    Frm필터Block();

    QGroupBox* Frame블럭이름지정 = nullptr;
    QLabel* Lbl이름 = nullptr;
    QComboBox* Cbo블럭이름 = nullptr;

    FilterPairs Filter() const override;
    void Cbo블럭이름_Click();
};

}  // namespace filters
