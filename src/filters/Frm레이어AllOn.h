#pragma once

#include "filters/LayerForm.h"

namespace filters {

// Switches every layer of the drawing on.
class Frm레이어AllOn : public LayerForm {
public:
    Frm레이어AllOn();
};

}  // namespace filters
