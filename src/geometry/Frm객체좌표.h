#pragma once

// The object-coordinates window: writes the coordinates of picked texts, points or
// polylines into the running spreadsheet, and draws a polyline from two of its columns.

#include "forms/ToolForm.h"
#include "geometry/ObjectCoordinates.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace geometry {

class Frm객체좌표 : public forms::ToolForm {
public:
    Frm객체좌표();

    QGroupBox* Frame종류 = nullptr;
    QRadioButton* OptText = nullptr;
    QRadioButton* OptPoint = nullptr;
    QRadioButton* OptPline = nullptr;
    QGroupBox* Frame실행전 = nullptr;
    QLabel* Lbl실행전 = nullptr;
    QPushButton* Cmd선작성 = nullptr;

    void Cmd확인_Click() override;
    void Cmd선작성_Click();

    ExportKind Kind() const;

private:
    void Export();
    void DrawFromSheet();
};

}  // namespace geometry
