/*
 * Holds the one routine that empties the text list; installing again replaces it.
 */
#include "text/TextListLink.h"

#include <utility>

namespace text {

namespace {

std::function<void()>& clearer() {
    static std::function<void()> installed;
    return installed;
}

}  // namespace

void ClearTextList() {
    // An empty function means none is installed.
    if (clearer()) clearer()();
}

void SetTextListClearer(std::function<void()> routine) { clearer() = std::move(routine); }

}  // namespace text
