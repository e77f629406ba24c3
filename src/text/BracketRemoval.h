#pragma once

namespace forms {
class ToolForm;
}

namespace text {

// Takes one enclosing pair of parentheses off every picked text that begins with "(" and ends
// with ")"; other texts are left alone and not updated. The palette's polling timer keeps
// running throughout. Run from the windows that offer the "앞뒤 괄호 ( ) 삭제" button.
void RemoveEnclosingBrackets(forms::ToolForm* form);

}  // namespace text
