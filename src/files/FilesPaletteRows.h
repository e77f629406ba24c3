#pragma once

// The palette buttons of the drawing-file tools.

namespace forms {
class PaletteRows;
}

namespace files {

// Adds the rows of "도면번호", "각장으로", "화일관리" and "화일삭제".
void AddFilesPaletteRows(forms::PaletteRows& rows);

}  // namespace files
