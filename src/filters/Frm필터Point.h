#pragma once

#include "filters/FilterForm.h"

namespace filters {

// Picks only POINT objects.
class Frm필터Point : public TypeFilterForm {
public:
    Frm필터Point();
};

}  // namespace filters
