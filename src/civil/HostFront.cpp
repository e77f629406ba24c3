/*
 * Brings the host window to the front two times in a row.
 */
#include "civil/HostFront.h"

#include "host/HostLink.h"

namespace civil {

void HostToFrontTwice() {
    host::BringHostToFront();
    host::BringHostToFront();
}

}  // namespace civil
