#pragma once

// The bar tick marker: the user picks a fence of two points; the bar lines it crosses (lines
// of a colour, or on a layer) each get a short slanted tick centred on the crossing, or every
// second one from the fence's first point, and the fence itself is drawn. Cancel and the
// action only hide the window, which keeps its inputs and its layer lists.

#include "forms/ToolForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rebar {

class Frm철근표시 : public forms::ToolForm {
public:
    Frm철근표시();

    QGroupBox* Frame선택철근 = nullptr;
    QLabel* Lbl선택컬러 = nullptr;
    QLineEdit* Txt선택컬러 = nullptr;
    QLabel* LblOr = nullptr;
    QLabel* Lbl선택레이어 = nullptr;
    QComboBox* Cbo선택레이어 = nullptr;
    QGroupBox* Frame철근표시 = nullptr;
    QLabel* Lbl길이 = nullptr;
    QLineEdit* Txt길이 = nullptr;
    QLabel* Lbl각도 = nullptr;
    QLineEdit* Txt각도 = nullptr;
    QPushButton* Cmd방향전환 = nullptr;
    QLabel* Lbl표시레이어 = nullptr;
    QComboBox* Cbo표시레이어 = nullptr;
    QCheckBox* Chk징검다리 = nullptr;

    void Cmd확인_Click() override;
    // The tick slants the other way.
    void Cmd방향전환_Click();
    // Choosing a list's refresh item empties that list and has the palette fill it again
    // from the drawing (which also shows this window again at its button); the list then
    // shows its first layer. Any other choice only stands in the box.
    void Cbo선택레이어_Click();
    void Cbo표시레이어_Click();

    // The palette's layer-list filler for this window (the "/ 표시" button's handler): fills
    // each empty list with the drawing's layers and the refresh item, and shows the window at
    // its button. Installed with the rebar palette rows; without it a refresh only empties the
    // list.
    using LayerListFiller = std::function<void(Frm철근표시&)>;
    static void SetLayerListFiller(LayerListFiller filler);
    static const LayerListFiller& LayerListFillerInstalled();

private:
    void RefreshLayerList(QComboBox& list);
};

}  // namespace rebar
