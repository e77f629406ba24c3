#pragma once

#include "filters/FilterForm.h"

namespace filters {

// Picks only SOLID objects.
class Frm필터Solid : public TypeFilterForm {
public:
    Frm필터Solid();
};

}  // namespace filters
