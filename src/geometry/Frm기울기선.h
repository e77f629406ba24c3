#pragma once

// The slope-line window: draws a line of a 1:n or p % gradient from two picks (corrected for
// a plan skew) with an optional label, and reads the gradient of a drawn line.

#include "forms/ToolForm.h"
#include "geometry/SlopeLines.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace geometry {

class Frm기울기선 : public forms::ToolForm {
public:
    Frm기울기선();

    QGroupBox* Frame기울기 = nullptr;
    QRadioButton* Opt구배1 = nullptr;
    QLineEdit* Txt구배1 = nullptr;
    QRadioButton* Opt구배2 = nullptr;
    QLineEdit* Txt구배2 = nullptr;
    QLabel* Lbl퍼센트 = nullptr;
    QLabel* Lbl사각 = nullptr;
    QLineEdit* Txt사각 = nullptr;
    QLabel* Lbl도 = nullptr;
    QGroupBox* Frame글자 = nullptr;
    QCheckBox* Chk글자표시 = nullptr;
    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QPushButton* Cmd알아보기 = nullptr;

    void Form_Load() override;
    void Chk글자표시_Click();
    void Cmd확인_Click() override;
    void Cmd알아보기_Click();

private:
    SlopeMode Mode() const;
    bool CheckLabelHeight();
    void Draw();
    void Read();
    void AddSlopeLabel(const QString& text, const cad::Point3& a, const cad::Point3& b);

    double height_ = 0;
};

}  // namespace geometry
