#pragma once

#include "filters/FilterForm.h"

namespace filters {

// Picks only LINE objects.
class Frm필터Line : public TypeFilterForm {
public:
    Frm필터Line();
};

}  // namespace filters
