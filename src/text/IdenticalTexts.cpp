/*
 * Add counts a text; index_ keeps each distinct text's position in entries_, so a repeat only
 * raises that entry's count.
 */
#include "text/IdenticalTexts.h"

namespace text {

void IdenticalTexts::Add(const QString& text) {
    const auto found = index_.constFind(text);
    if (found != index_.constEnd()) {
        ++entries_[found.value()].count;
        return;
    }
    index_.insert(text, entries_.size());
    entries_.push_back({text, 1});
}

}  // namespace text
