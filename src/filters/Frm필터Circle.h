#pragma once

#include "filters/FilterForm.h"

namespace filters {

// Picks only CIRCLE objects.
class Frm필터Circle : public TypeFilterForm {
public:
    Frm필터Circle();
};

}  // namespace filters
