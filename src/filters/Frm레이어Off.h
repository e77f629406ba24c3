#pragma once

#include "filters/LayerForm.h"

namespace filters {

// Switches the layers of the picked objects off.
class Frm레이어Off : public LayerForm {
public:
    Frm레이어Off();
};

}  // namespace filters
