/*
 * Builds the system information window and refreshes it from the desktop's memory status and the
 * host state. Instance creates the window only when none exists, then runs Form_Load and fits the
 * captions. A QPointer tracks the window and is cleared in closeEvent and in the destructor, and
 * WA_DeleteOnClose makes Close destroy it. Form_Load does a first refresh, which also starts
 * Timer2, then reads the host's USERS5 variable for the folder label and applies the topmost box.
 * Each 500 ms tick turns raw byte counts into MemoryFigures and resizes each gauge's light bar
 * downward from its top.
 */
#include "shell/FrmSysInfo.h"

#include "platform/ui/CaptionFit.h"

#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/Topmost.h"
#include "platform/cad/Error.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace shell {

namespace {

// A QPointer becomes null by itself when its window is destroyed, so Existing returns either a
// live window or nullptr.
QPointer<FrmSysInfo>& currentInfo() {
    static QPointer<FrmSysInfo> window;
    return window;
}

const QColor kGaugeLightYellow(255, 255, 192);

QLabel* infoLabel(QWidget* parent, const QString& name, const QString& text, const QRectF& twips) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    ui::setGeometryTwips(l, twips);
    return l;
}

void fill(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

// Each gauge is 195 by 735 twips at a fixed left edge; only its top differs between the physical
// and the virtual block.
QFrame* gauge(QWidget* parent, const QString& name, const QColor& colour, double top) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    fill(frame, colour);
    ui::setGeometryTwips(frame, {5700, top, 195, 735});
    return frame;
}

QLabel* gaugeBar(QFrame* gauge, const QString& name) {
    // The light bar starts at zero height and covers the gauge from its top by the share in use,
    // so the gauge's own colour shows only below it.
    QLabel* bar = infoLabel(gauge, name, QString(), {0, 0, 195, 0});
    fill(bar, kGaugeLightYellow);
    return bar;
}

void separator(QWidget* parent, double top) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette grey = line->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    line->setPalette(grey);
    ui::setGeometryTwips(line, {60, top, 6030, 15});
}

void showBlock(const MemoryFigures& figures, QLabel* total, QLabel* used, QLabel* share, QLabel* bar) {
    total->setText(figures.total);
    used->setText(figures.used);
    share->setText(figures.usedShare);
    // Only the height changes; the left, top and width come from the bar's current twip geometry.
    QRectF place = ui::geometryTwips(bar);
    place.setHeight(figures.barHeight);
    ui::setGeometryTwips(bar, place);
}

}  // namespace

MemoryFigures ComputeMemoryFigures(std::uint64_t totalBytes, std::uint64_t availableBytes, double gaugeHeight) {
    // When the available count is at or above the total, nothing counts as used, so the unsigned
    // subtraction cannot wrap.
    const std::uint64_t usedBytes = availableBytes < totalBytes ? totalBytes - availableBytes : 0;
    // A zero total gives a zero share instead of dividing by zero, which also leaves the bar at
    // zero height.
    const double usedShare = totalBytes == 0 ? 0.0 : static_cast<double>(usedBytes) / static_cast<double>(totalBytes);
    MemoryFigures figures;
    // Example: with 8,589,934,592 bytes in total and 2,147,483,648 available, the total is
    // 8,388,608 KB and the used count is 6,291,456 KB. The share is 75.0, and a 735-twip gauge
    // gets a 551.25-twip bar.
    figures.total = host::FormatByPattern(static_cast<double>(totalBytes) / 1024.0, QStringLiteral("#,###")) +
                    QStringLiteral(" KByte");
    figures.used = host::FormatByPattern(static_cast<double>(usedBytes) / 1024.0, QStringLiteral("#,###")) +
                   QStringLiteral(" KByte");
    figures.usedShare = host::FormatByPattern(usedShare * 100.0, QStringLiteral("0.0")) + QStringLiteral(" % (Used)");
    figures.barHeight = gaugeHeight * usedShare;
    return figures;
}

FrmSysInfo& FrmSysInfo::Instance() {
    // Form_Load and caption fitting run only for a new window; a call made while the window exists
    // returns it as it is.
    if (!currentInfo()) {
        currentInfo() = new FrmSysInfo();
        currentInfo()->Form_Load();
        ui::FitCaptions(currentInfo());
    }
    return *currentInfo();
}

FrmSysInfo* FrmSysInfo::Existing() { return currentInfo().data(); }

FrmSysInfo::FrmSysInfo() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("FrmSysInfo"));
    setWindowTitle(QStringLiteral("System"));
    // Closing deletes the window, so the next Instance call builds and loads a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);

    infoLabel(this, {}, QStringLiteral("연결 폴더"), {240, 180, 840, 180});
    Lbl연결폴더 = infoLabel(this, QStringLiteral("Lbl연결폴더"), QString(), {1080, 180, 4620, 180});
    separator(this, 540);

    infoLabel(this, {}, QStringLiteral("물리적 메모리"), {240, 720, 1260, 180});
    infoLabel(this, {}, QStringLiteral("전체 용량"), {1560, 720, 1080, 180});
    Lbl전체물리적 = infoLabel(this, QStringLiteral("Lbl전체물리적"), QStringLiteral("KByte"), {2700, 720, 2760, 180});
    infoLabel(this, {}, QStringLiteral("사용 용량"), {1560, 960, 1080, 180});
    Lbl사용물리적 = infoLabel(this, QStringLiteral("Lbl사용물리적"), QStringLiteral("KByte"), {2700, 960, 2760, 180});
    infoLabel(this, {}, QStringLiteral("사용 비율"), {1560, 1200, 1080, 180});
    Lbl물리적비율 = infoLabel(this, QStringLiteral("Lbl물리적비율"), QString(), {2700, 1200, 2760, 180});
    Pic물리메모리 = gauge(this, QStringLiteral("Pic물리메모리"), QColor(0, 0, 255), 660);
    Lbl물리메모리 = gaugeBar(Pic물리메모리, QStringLiteral("Lbl물리메모리"));

    infoLabel(this, {}, QStringLiteral("가상 메모리"), {240, 1560, 1260, 180});
    infoLabel(this, {}, QStringLiteral("전체 용량"), {1560, 1560, 1080, 180});
    Lbl전체가상 = infoLabel(this, QStringLiteral("Lbl전체가상"), QStringLiteral("KByte"), {2700, 1560, 2760, 180});
    infoLabel(this, {}, QStringLiteral("사용 용량"), {1560, 1800, 1080, 180});
    Lbl사용가상 = infoLabel(this, QStringLiteral("Lbl사용가상"), QStringLiteral("KByte"), {2700, 1800, 2760, 180});
    infoLabel(this, {}, QStringLiteral("사용 비율"), {1560, 2040, 1080, 180});
    Lbl가상비율 = infoLabel(this, QStringLiteral("Lbl가상비율"), QString(), {2700, 2040, 2760, 180});
    Pic가상메모리 = gauge(this, QStringLiteral("Pic가상메모리"), QColor(255, 0, 0), 1500);
    Lbl가상메모리 = gaugeBar(Pic가상메모리, QStringLiteral("Lbl가상메모리"));
    separator(this, 2340);

    infoLabel(this, {}, QStringLiteral("AutoCAD"), {240, 2460, 1260, 180});
    infoLabel(this, {}, QStringLiteral("Handle"), {1560, 2460, 1080, 180});
    LblACADHandle =
        infoLabel(this, QStringLiteral("LblACADHandle"), QStringLiteral("Handle 이름"), {2700, 2460, 3300, 180});
    infoLabel(this, {}, QStringLiteral("Title"), {1560, 2700, 1080, 180});
    LblACADTitle =
        infoLabel(this, QStringLiteral("LblACADTitle"), QStringLiteral("Title 이름"), {2700, 2700, 3300, 180});
    infoLabel(this, {}, QStringLiteral("Class Name"), {1560, 2940, 1080, 180});
    LblACADClass =
        infoLabel(this, QStringLiteral("LblACADClass"), QStringLiteral("Class 이름"), {2700, 2940, 3300, 180});

    infoLabel(this, {}, QStringLiteral("Text Windws"), {240, 3300, 1260, 180});
    infoLabel(this, {}, QStringLiteral("Handle"), {1560, 3300, 1080, 180});
    LblTextHandle =
        infoLabel(this, QStringLiteral("LblTextHandle"), QStringLiteral("Handle 이름"), {2700, 3300, 3300, 180});
    infoLabel(this, {}, QStringLiteral("Title"), {1560, 3540, 1080, 180});
    LblTextTitle =
        infoLabel(this, QStringLiteral("LblTextTitle"), QStringLiteral("Title 이름"), {2700, 3540, 3300, 180});
    infoLabel(this, {}, QStringLiteral("Class Name"), {1560, 3780, 1080, 180});
    LblTextClass =
        infoLabel(this, QStringLiteral("LblTextClass"), QStringLiteral("Class 이름"), {2700, 3780, 3300, 180});
    separator(this, 4080);

    infoLabel(this, QStringLiteral("LblCredit"), QStringLiteral("Programed By Tamo Quorbel"), {120, 4440, 3000, 180});

    Chk항상위 = new QCheckBox(QStringLiteral("항상위"), this);
    Chk항상위->setObjectName(QStringLiteral("Chk항상위"));
    ui::setGeometryTwips(Chk항상위, {3660, 4440, 855, 195});

    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    ui::setGeometryTwips(CmdClose, {4860, 4380, 1095, 315});

    // Timer2 is only configured here; the first Timer2_Timer call, made from Form_Load, starts it.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(500);

    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    // toggled also fires when the state is changed by code, not only when it is clicked.
    connect(Chk항상위, &QCheckBox::toggled, this, [this] { Chk항상위_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });

    // The window gets this starting size but is not fixed, unlike the palette; the controls keep
    // their twip positions.
    resize(ui::toPixelsX(6150), ui::toPixelsY(4890));
}

FrmSysInfo::~FrmSysInfo() {
    // Mirrors the reset in closeEvent, for a window destroyed without being closed, so the tracker
    // never outlives its window.
    if (currentInfo() == this) currentInfo() = nullptr;
}

void FrmSysInfo::Form_Load() {
    // Refreshing first fills the memory and host labels and starts Timer2, so no placeholder text
    // remains after loading.
    Timer2_Timer();

    // The folder the host keeps for the companion; a host that cannot say (none attached,
    // or gone meanwhile) counts as not connected rather than keeping the window shut.
    QString folder;
    try {
        // No document leaves the folder empty; a cad::Error thrown by the lookup has the same
        // result.
        if (const cad::DocumentPtr& doc = host::AcadDoc()) folder = doc->GetVariable(QStringLiteral("USERS5")).toText();
    } catch (const cad::Error&) {
        folder.clear();
    }
    Lbl연결폴더->setText(folder.isEmpty() ? QStringLiteral("Not Connected") : folder);

    // A checked box passes -1 and a clear one 0, the same mapping that Chk항상위_Click uses.
    host::SetTopmost(this, Chk항상위->isChecked() ? -1 : 0);
}

void FrmSysInfo::Timer2_Timer() {
    // The timer is started only when it is inactive, so later ticks do not restart its interval.
    if (!Timer2->isActive()) Timer2->start();

    const desktop::MemoryStatus status = desktop::current().GlobalMemoryStatus();
    // The gauge height is read from the gauge's twip geometry on every tick, so the bar always
    // scales to the gauge's current height.
    showBlock(ComputeMemoryFigures(status.totalPhys, status.availPhys, ui::geometryTwips(Pic물리메모리).height()),
              Lbl전체물리적, Lbl사용물리적, Lbl물리적비율, Lbl물리메모리);
    showBlock(ComputeMemoryFigures(status.totalVirtual, status.availVirtual, ui::geometryTwips(Pic가상메모리).height()),
              Lbl전체가상, Lbl사용가상, Lbl가상비율, Lbl가상메모리);

    const host::HostState& state = host::Host();
    // Window handles are shown as plain decimal numbers.
    LblACADHandle->setText(QString::number(state.AcadWindow));
    LblACADClass->setText(state.AcadClass);
    LblACADTitle->setText(state.AcadTitle);
    LblTextHandle->setText(QString::number(state.TextWindow));
    LblTextClass->setText(state.TextClass);
    LblTextTitle->setText(state.TextTitle);
}

void FrmSysInfo::Chk항상위_Click() { host::SetTopmost(this, Chk항상위->isChecked() ? -1 : 0); }

void FrmSysInfo::CmdClose_Click() { close(); }

void FrmSysInfo::closeEvent(QCloseEvent* event) {
    // The timer stops and the tracker clears before the base handler accepts the close.
    // WA_DeleteOnClose then destroys the window.
    Timer2->stop();
    if (currentInfo() == this) currentInfo() = nullptr;
    QWidget::closeEvent(event);
}

}  // namespace shell
