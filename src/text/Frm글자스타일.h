#pragma once

// The text style window: gives the picked texts the style chosen in (or typed into) the list
// of the drawing's text styles. Its Cancel only hides it, so the list stays filled.

#include "forms/ToolForm.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;

namespace text {

class Frm글자스타일 : public forms::ToolForm {
public:
    Frm글자스타일();

    QGroupBox* Frame입력내용 = nullptr;
    QLabel* Lbl스타일 = nullptr;
    QComboBox* Cbo스타일 = nullptr;

    void Cmd확인_Click() override;
    // Choosing the list's refresh item empties the list and has the palette fill it again from
    // the drawing (which also shows this window again beside its button); the box then shows
    // the drawing's current style. Any other entry only stands in the box.
    void Cbo스타일_Click();

    // The palette's style-list filler for this window (the "스타일" button's handler): fills an
    // empty Cbo스타일 with the drawing's styles and the refresh item, and shows the window at its
    // button. Installed with the text palette rows; without it the refresh only empties the list.
    using StyleListFiller = std::function<void(Frm글자스타일&)>;
    static void SetStyleListFiller(StyleListFiller filler);
    static const StyleListFiller& StyleListFillerInstalled();
};

}  // namespace text
