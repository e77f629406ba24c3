#pragma once

// The line-length window: labels picked lines with their lengths, or writes their sum,
// average or range at a picked point, rewriting a text that stands there.

#include "forms/ToolForm.h"
#include "geometry/LineLengths.h"
#include "host/TextFlash.h"
#include "platform/cad/Point3.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace geometry {

class frm선길이 : public forms::ToolForm {
public:
    frm선길이();

    QGroupBox* Frame표시글자 = nullptr;
    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QLabel* Lbl글자각도 = nullptr;
    QLineEdit* Txt글자각도 = nullptr;
    QLabel* Lbl말머리 = nullptr;
    QLineEdit* Txt말머리 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QGroupBox* Frame선길이표시 = nullptr;
    QRadioButton* Opt각각 = nullptr;
    QRadioButton* Opt합만 = nullptr;
    QRadioButton* Opt평균 = nullptr;
    QRadioButton* OptMaxMin = nullptr;
    QCheckBox* Chk등호감지 = nullptr;
    QGroupBox* Frame글자위치 = nullptr;
    QRadioButton* Opt윗쪽 = nullptr;
    QRadioButton* Opt아랫쪽 = nullptr;
    QRadioButton* Opt왼쪽 = nullptr;
    QRadioButton* Opt오른쪽 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void Opt각각_Click();
    void Txt글자크기_KeyPress(int keyAscii);
    void Txt글자각도_KeyPress(int keyAscii);

    // Writes a sum or average at R: into the text found there, else as a new text.
    void PlaceOrUpdateResultText(float value, const cad::Point3& r);

    host::TextFlash& Flash() { return *flash_; }

private:
    LabelSide Side() const;
    void Measure();

    host::TextFlash* flash_ = nullptr;
    double height_ = 0;
    double rotation_ = 0;
};

}  // namespace geometry
