#pragma once

// The coordinate-label window: writes the coordinates of points picked one by one, or of the
// intersections of base objects with crossing objects, as labels beside the points, as lines
// of the text list window, or as rows of the running spreadsheet.

#include "forms/ToolForm.h"
#include "geometry/CoordinateLabels.h"
#include "platform/cad/Point3.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace geometry {

class frm좌표값 : public forms::ToolForm {
public:
    frm좌표값();

    QGroupBox* Frame좌표옵션 = nullptr;
    QLabel* Lbl글자크기 = nullptr;
    QLineEdit* Txt글자크기 = nullptr;
    QLabel* Lbl자리수 = nullptr;
    QComboBox* Cbo자리수 = nullptr;
    QCheckBox* ChkSAP = nullptr;
    QCheckBox* ChkZ좌표 = nullptr;
    QCheckBox* Chk바꾸어서 = nullptr;
    QGroupBox* Frame머릿말 = nullptr;
    QLabel* LblX = nullptr;
    QLineEdit* TxtX앞에 = nullptr;
    QLabel* LblY = nullptr;
    QLineEdit* TxtY앞에 = nullptr;
    QLabel* LblZ좌표 = nullptr;
    QLineEdit* TxtZ앞에 = nullptr;
    QGroupBox* Frame출력모드 = nullptr;
    QRadioButton* Opt화면 = nullptr;
    QRadioButton* Opt텍스트창 = nullptr;
    QRadioButton* Opt엑셀 = nullptr;
    QCheckBox* Chk화면에 = nullptr;
    QGroupBox* Frame선택모드 = nullptr;
    QRadioButton* Opt한점씩 = nullptr;
    QRadioButton* Opt교차점 = nullptr;
    QGroupBox* Frame글자위치 = nullptr;
    QLabel* LblX이동량 = nullptr;
    QLineEdit* TxtX이동량 = nullptr;
    QLabel* LblY이동량 = nullptr;
    QLineEdit* TxtY이동량 = nullptr;
    QGroupBox* Frame글자정렬 = nullptr;
    QRadioButton* Opt왼쪽 = nullptr;
    QRadioButton* Opt가운데 = nullptr;
    QRadioButton* Opt오른쪽 = nullptr;

    void Form_Load() override;
    void Cmd확인_Click() override;
    void ChkSAP_Click();
    void ChkZ좌표_Click();
    void Opt화면_Click();

    // One point's texts to their outputs; false when the run must end (no spreadsheet runs).
    bool EmitPointCoordinates(const cad::Point3& v);

    CoordinateStyle Style() const;

private:
    void PickPoints();
    void IntersectionPoints();
    void ShowTextList();

    double height_ = 0;
};

}  // namespace geometry
