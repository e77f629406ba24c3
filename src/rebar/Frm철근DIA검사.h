#pragma once

// The diameter check window: reads the bubbles the user picks, lists every pair of bar mark
// and diameter with its count and marks the doubtful ones; below the list, the finder puts
// check marks on the bubbles of one mark, and the eraser takes those in view away again.
// The window stays open beside the other tool windows; closing it only hides it.

#include "rebar/DiameterCheckList.h"

#include "platform/cad/SelectionSet.h"
#include "forms/ToolForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace rebar {

// Where LayoutCheckList put the list and what it stacked below it, in twips as computed
// (the controls themselves sit on whole pixels).
struct CheckListLayout {
    double listHeight = 0;
    double summaryTop = 0;  // within the list frame
    double buttonsTop = 0;  // Clear and To Excel, within the list frame
    double listFrameHeight = 0;
    double finderTop = 0;
    double okTop = 0;  // the analysis and close buttons
    double windowHeight = 0;
    double stripHeight = 0;
};

class Frm철근DIA검사 : public forms::ToolForm {
public:
    // Selection sets: the bubbles of the last analysis (kept for the finder), the mark
    // window, the label window, and the eraser's.
    static inline const QString BubbleSetName = QStringLiteral("DIA검색_TEMP");
    static inline const QString MarkSetName = QStringLiteral("DIA검색_TEMP1");
    static inline const QString LabelSetName = QStringLiteral("DIA검색_TEMP2");
    static inline const QString EraserSetName = QStringLiteral("check");
    static inline const QString AnalysedCaption = QStringLiteral("철근 직경 분석");

    Frm철근DIA검사();

    QGroupBox* Frame옵션 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Txt원의반지름 = nullptr;
    QGroupBox* FrameList = nullptr;
    ui::FlexGrid* Grid = nullptr;
    QLineEdit* Txt오류 = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* CmdExcel = nullptr;
    QGroupBox* Frame철근찾기 = nullptr;
    QLabel* Lbl기호 = nullptr;
    QLineEdit* Txt철근번호 = nullptr;
    QPushButton* Cmd찾기 = nullptr;
    QLabel* Lbl직경 = nullptr;
    QLineEdit* Txt철근직경 = nullptr;
    QPushButton* Cmd체크삭제 = nullptr;
    QLabel* Label23 = nullptr;

    // The analysis ("철근선택").
    void Cmd확인_Click() override;
    // "닫  기": the bubble set is dropped, the window hidden with its list.
    void Cmd취소_Click() override;
    void Form_Load() override;
    void LayoutCheckList();
    void CmdClear_Click();
    void CmdExcel_Click();
    void Grid_Click();
    void Grid_DblClick();
    // The finder ("철근 찾기") and the eraser ("Check 삭제").
    void Cmd찾기_Click();
    void Cmd체크삭제_Click();

    const DiameterCheckList& List() const { return list_; }
    const CheckListLayout& Layout() const { return layout_; }
    // The bubble set of the last analysis as the window holds it (null before the first).
    const cad::SelectionSetPtr& BubbleSet() const { return bubbles_; }

private:
    void BuildControls();
    // Puts the list into the grid and the summary line.
    void ShowList();
    // The held bubble set when every bubble in it can still be read; null otherwise.
    cad::SelectionSetPtr HeldBubbles() const;
    double Radius() const;

    DiameterCheckList list_;
    cad::SelectionSetPtr bubbles_;
    CheckListLayout layout_;
};

}  // namespace rebar
