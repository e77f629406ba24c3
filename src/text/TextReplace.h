#pragma once

#include <QString>

#include <optional>

namespace text {

// Content rules of the find-and-replace and the prefix-and-suffix windows. Contents are taken
// exactly as the host returns them (format codes of multi-line texts included); comparisons are
// exact and case-sensitive.

// Every occurrence of find, scanned left to right without overlap, becomes replacement; replaced
// parts are not scanned again. An empty find changes nothing.
QString ReplaceAllOccurrences(const QString& content, const QString& find, const QString& replacement);

// One enclosing pair of parentheses taken off: the content between a first "(" and a last ")".
// No value when the content does not both begin with "(" and end with ")".
std::optional<QString> StripEnclosingBrackets(const QString& content);

}  // namespace text
