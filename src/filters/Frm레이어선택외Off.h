#pragma once

#include "filters/LayerForm.h"

namespace filters {

// Switches every layer off but those of the picked objects.
class Frm레이어선택외Off : public LayerForm {
public:
    Frm레이어선택외Off();
};

}  // namespace filters
