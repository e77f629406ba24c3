#pragma once

// The system information window: the machine's memory figures, refreshed every half second,
// what the palette found of the host's windows, and the folder the host holds for the
// companion. Opened by the palette's small square label; its Close button destroys it, so
// each opening computes everything afresh.

#include "platform/desktop/WindowTypes.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace shell {

// One memory block as the window shows it: total and in-use kilobytes written by "#,###"
// with " KByte", the share in use by "0.0" with " % (Used)", and the gauge's light bar, the
// share in use, from the top of a gauge of the given height.
struct MemoryFigures {
    QString total;
    QString used;
    QString usedShare;
    double barHeight = 0;  // twips
};
MemoryFigures ComputeMemoryFigures(std::uint64_t totalBytes, std::uint64_t availableBytes, double gaugeHeight);

class FrmSysInfo : public QWidget {
public:
    // The one window, created and loaded when none exists (the caller shows it).
    static FrmSysInfo& Instance();
    // The window when one exists, else nullptr.
    static FrmSysInfo* Existing();

    ~FrmSysInfo() override;

    QLabel* Lbl연결폴더;
    QLabel* Lbl전체물리적;
    QLabel* Lbl사용물리적;
    QLabel* Lbl물리적비율;
    QFrame* Pic물리메모리;
    QLabel* Lbl물리메모리;
    QLabel* Lbl전체가상;
    QLabel* Lbl사용가상;
    QLabel* Lbl가상비율;
    QFrame* Pic가상메모리;
    QLabel* Lbl가상메모리;
    QLabel* LblACADHandle;
    QLabel* LblACADTitle;
    QLabel* LblACADClass;
    QLabel* LblTextHandle;
    QLabel* LblTextTitle;
    QLabel* LblTextClass;
    QCheckBox* Chk항상위;
    QPushButton* CmdClose;
    QTimer* Timer2;

    void Form_Load();
    void Timer2_Timer();
    void Chk항상위_Click();
    void CmdClose_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FrmSysInfo();
};

}  // namespace shell
