#pragma once

#include "filters/FilterForm.h"

namespace filters {

// Picks only HATCH objects.
class Frm필터Hatch : public TypeFilterForm {
public:
    Frm필터Hatch();
};

}  // namespace filters
