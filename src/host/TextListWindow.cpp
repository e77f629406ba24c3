/*
 * Keeps the routine the palette installs in a function-local static and calls it again on each
 * TextList request.
 */
#include "host/TextListWindow.h"

namespace host {

namespace {

std::function<TextListWindow*()>& provider() {
    static std::function<TextListWindow*()> installed;
    return installed;
}

}  // namespace

TextListWindow* TextList() { return provider() ? provider()() : nullptr; }

// Installing again replaces the earlier routine; an empty function makes TextList return nullptr
// again.
void SetTextListProvider(std::function<TextListWindow*()> routine) { provider() = std::move(routine); }

}  // namespace host
