#pragma once

// The tunnel section tool: families of three-centred sections, one per crown radius of its
// range, each with side arcs for every inner and outer side radius of their ranges.

#include "civil/TunnelSections.h"

#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace civil {

class Frm터널단면 : public forms::ToolForm {
public:
    Frm터널단면();

    QLabel* Image1 = nullptr;
    QGroupBox* Frame제원 = nullptr;
    QLineEdit* Txt두께 = nullptr;
    QLineEdit* Txt사이각 = nullptr;
    QLineEdit* Txt반지름[3] = {};
    QLabel* Lbl변화량[3] = {};
    QLineEdit* Txt반지름변화치[3] = {};

    // "작성".
    void Cmd확인_Click() override;
    // Hides the window; the host is not brought to the front.
    void Cmd취소_Click() override;
    void Txt반지름_Change(int index);

    TunnelInputs Inputs() const;

private:
    void ZoomWindow(const cad::Point3& first, const cad::Point3& second);
};

// Adds an arc whose angles are given in degrees, in the colour given.
void DrawArcDegrees(double x, double y, double radius, double startDegrees, double endDegrees, int color);

}  // namespace civil
