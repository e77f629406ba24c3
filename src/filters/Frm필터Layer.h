#pragma once

// Picks only objects on the layer named in Cbo레이어. The palette fills the list; choosing
// its refresh item has the palette read it afresh.

#include "filters/FilterForm.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace filters {

class Frm필터Layer : public FilterForm {
public:
    Frm필터Layer();

    QGroupBox* Frame레이어이름지정 = nullptr;
    QLabel* Lbl이름 = nullptr;
    QComboBox* Cbo레이어 = nullptr;

    FilterPairs Filter() const override;
    void Cbo레이어_Click();
};

}  // namespace filters
