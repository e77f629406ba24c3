#pragma once

// The sum of the numbers written in picked texts (and, from release 15 on, dimensions):
// shown on the palette's message line, then written into the text at a picked point, or
// as a new text there. A text written into flashes up by a third of its height for a
// moment, without holding up the user.

#include "forms/ToolForm.h"
#include "platform/cad/Entity.h"
#include "platform/cad/SelectionSet.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace host {
class TextFlash;
}

namespace text {

class Frm글자합 : public forms::ToolForm {
public:
    Frm글자합();
    ~Frm글자합() override;

    QLabel* Lbl표현단위 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QGroupBox* Frame옵션 = nullptr;
    QCheckBox* Chk등호감지 = nullptr;
    QCheckBox* Chk소수점 = nullptr;
    QLabel* Lbl소수점1 = nullptr;
    QLabel* Lbl소수점2 = nullptr;

    void Cmd확인_Click() override;

    // How long a changed text stays lifted, in milliseconds.
    static constexpr int FlashMilliseconds = 432;
    // True while a changed text stands lifted.
    bool Flashing() const;
    // Puts a lifted text back at once (the flash's timer does it by itself).
    void EndFlash();

private:
    void SumAndWrite(const cad::SelectionSetPtr& picked);
    // Asks for the point and writes the sum into the text there, or as a new text.
    void WriteSum(const cad::SelectionSetPtr& picked, const QString& sumText, float height, const QString& layer,
                  std::int16_t color);

    host::TextFlash* flash_ = nullptr;
};

}  // namespace text
