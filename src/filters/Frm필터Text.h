#pragma once

// Picks only texts and multiline texts; with Chk창으로 ticked it also lists them, top to
// bottom, in the shared text list window, for copying into other programs.

#include "filters/FilterForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace filters {

class Frm필터Text : public FilterForm {
public:
    Frm필터Text();

    QGroupBox* Frame출력옵션 = nullptr;
    QCheckBox* Chk창으로 = nullptr;
    QLabel* Lbl옵션설명1 = nullptr;
    QLabel* Lbl옵션설명2 = nullptr;

    FilterPairs Filter() const override;

protected:
    cad::SelectionSetPtr Pick() override;
    void UsePicked(cad::Document& doc, cad::SelectionSet& set) override;
    void AfterDelete() override;
};

}  // namespace filters
