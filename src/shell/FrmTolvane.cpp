/*
 * Builds the palette window: a fixed-size client of twip-placed controls, tabs filled from the
 * PaletteTabs and PaletteButtons tables, and lights and labels that other code drives through the
 * PaletteAccess setters. Every button and clickable label goes through Click, which looks up a
 * handler by object name in handlers_ and runs it under forms::RunGuarded. After the rows are
 * wired, tool buttons whose name still has no handler are disabled. Timer1 ticks every
 * millisecond, so SetProgressWidth and SetTopmostState skip any work that would leave the screen
 * unchanged.
 */
#include "shell/FrmTolvane.h"

#include "platform/ui/CaptionFit.h"

#include "forms/HandlerGuard.h"
#include "host/CompanionChannel.h"
#include "host/HostState.h"
#include "host/ProgramFolder.h"
#include "host/Topmost.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "shell/FrmAbout.h"
#include "shell/FrmSysInfo.h"
#include "shell/Frm필터TextView.h"
#include "shell/Frm화일전환.h"
#include "shell/MessageLine.h"
#include "shell/PaletteButtons.h"
#include "shell/PaletteWiring.h"
#include "text/TextListLink.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace shell {

namespace {

// The window's client area, twips.
constexpr double ClientWidth = 1380;
constexpr double ClientHeight = 10230;

const QColor LightYellow{255, 255, 192};
const QColor Pink{255, 192, 255};

// Places a control by twips, relative to its parent.
void Place(QWidget* control, double left, double top, double width, double height) {
    ui::setGeometryTwips(control, QRectF(left, top, width, height));
}

template <class T>
T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// The lights are read-only line edits that never take focus. Their colour is the Base palette
// entry, which LightColour reads back.
QLineEdit* MakeLight(QWidget* parent, const char* name, const QColor& colour, const QString& toolTip) {
    auto* light = Named(new QLineEdit(parent), name);
    light->setReadOnly(true);
    light->setFocusPolicy(Qt::NoFocus);
    light->setToolTip(toolTip);
    QPalette palette = light->palette();
    palette.setColor(QPalette::Base, colour);
    light->setPalette(palette);
    return light;
}

void Fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A 256-pixel strip that Img그라 scales to whatever width the progress sets.
QPixmap GradientPicture() {
    QPixmap picture(256, 8);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 256, 0);
    gradient.setColorAt(0.0, QColor(0, 0, 160));
    gradient.setColorAt(1.0, QColor(120, 200, 255));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

QFrame* MakeLine(QWidget* parent, const char* name, double left, double top, double right) {
    auto* line = Named(new QFrame(parent), name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The 30-twip frame is centred on the given top, so top names the middle of the line, and
    // right is an edge rather than a width.
    Place(line, left, top - 15, right - left, 30);
    return line;
}

QCheckBox* MakeOption(QWidget* parent, const char* name, const QString& caption, const QString& toolTip) {
    auto* box = Named(new QCheckBox(caption, parent), name);
    box->setToolTip(toolTip);
    // Every option starts checked.
    box->setChecked(true);
    return box;
}

}  // namespace

FrmTolvane::FrmTolvane() {
    setObjectName(QStringLiteral("FrmTolvane"));
    setWindowTitle(QStringLiteral("Tolvane"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The palette gives the focus back to the host; it never takes it when it appears. Its tips
    // show all the same: it is seldom the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFixedSize(ui::toPixelsX(ClientWidth), ui::toPixelsY(ClientHeight));
    // BuildControls creates SSTab1, which BuildTabs then fills, so these two calls must keep this
    // order.
    BuildControls();
    BuildTabs();
    // The palette is registered before the rows are wired; the destructor unregisters it only
    // while it is still the registered window.
    forms::SetPalette(this);
    // Text tools empty the palette's text list window through this.
    text::SetTextListClearer([] { Frm필터TextView::Instance().SetText(QString()); });
    InstallTextListProvider();
    // Row handlers must be in handlers_ before DisableUnwiredButtons decides which buttons lack
    // one.
    WireRows(AllPaletteRows());
    DisableUnwiredButtons();
    ui::FitCaptions(this);
}

FrmTolvane::~FrmTolvane() {
    // A newer palette's registration is left untouched.
    if (forms::Palette() == this) forms::SetPalette(nullptr);
}

void FrmTolvane::BuildControls() {
    Cmd다시연결 = Named(new QPushButton(QStringLiteral("다시연결"), this), "Cmd다시연결");
    Place(Cmd다시연결, 60, 120, 1275, 255);
    Cmd화일관리 = Named(new QPushButton(QStringLiteral("화일관리"), this), "Cmd화일관리");
    Place(Cmd화일관리, 60, 360, 1275, 255);

    SSTab1 = Named(new TabControl(this), "SSTab1");
    Place(SSTab1, 0, 660, 1335, 5295);

    Txt메세지 = Named(new QPlainTextEdit(QStringLiteral("메세지"), this), "Txt메세지");
    Fill(Txt메세지, Qt::white);
    Place(Txt메세지, 60, 6060, 1215, 555);
    SetUpMessageBox(*Txt메세지);

    CmdAbout = Named(new QPushButton(QStringLiteral("About"), this), "CmdAbout");
    Place(CmdAbout, 60, 6660, 1275, 255);
    CmdUpdate = Named(new QPushButton(QStringLiteral("Update"), this), "CmdUpdate");
    Place(CmdUpdate, 60, 6900, 1275, 255);

    LblScale = Named(new QLabel(QStringLiteral("스케일"), this), "LblScale");
    Place(LblScale, 120, 7320, 540, 180);
    TxtScale = Named(new QLineEdit(this), "TxtScale");
    TxtScale->setAlignment(Qt::AlignCenter);
    TxtScale->setToolTip(QStringLiteral(" 캐드의 DimScale 값을 읽어서 표현합니다. "));
    Place(TxtScale, 720, 7260, 555, 270);

    Lbl명령창 = Named(new QLabel(this), "Lbl명령창");
    Place(Lbl명령창, 60, 7560, 975, 195);
    Txt신호등 =
        MakeLight(this, "Txt신호등", host::LightGreen, QStringLiteral(" 녹색일 경우에만 Tolvane을 실행하세요.. "));
    Place(Txt신호등, 1080, 7560, 135, 240);
    Txt리습로드 =
        MakeLight(this, "Txt리습로드", LightYellow, QStringLiteral(" 녹색일 경우에만 실행되는 명령등이 있습니다. "));
    Place(Txt리습로드, 1200, 7560, 135, 240);

    Line1 = MakeLine(this, "Line1", 60, 7800, 1460);

    Chk도움말 = MakeOption(this, "Chk도움말", QStringLiteral("도움말"), QStringLiteral(" 도움말을 표시를 On/Off  "));
    Place(Chk도움말, 120, 7860, 855, 180);
    LblSysInfo = Named(new QLabel(this), "LblSysInfo");
    Fill(LblSysInfo, Pink);
    Place(LblSysInfo, 1080, 7860, 195, 195);
    // In the button-face colour the load gives it, only its raised edge shows where to click.
    LblSysInfo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Chk자동위치 = MakeOption(this, "Chk자동위치", QStringLiteral("자동위치"),
                             QStringLiteral(" 캐드의 크기에 따라 Tolvane이 자동으로 위치를 설정함.  "));
    Place(Chk자동위치, 120, 8100, 1035, 180);
    ChkTab = MakeOption(this, "ChkTab", QStringLiteral("Tab 반복"),
                        QStringLiteral(" Tab키를 1번 누르면 마지막창이, 2번 누르면 마지막 명령 반복"));
    Place(ChkTab, 120, 8340, 1215, 180);

    Line2 = MakeLine(this, "Line2", 0, 8580, 1400);

    Lbl캐드이름 = Named(new QLabel(this), "Lbl캐드이름");
    Place(Lbl캐드이름, 30, 8640, 1275, 165);
    Lbl화일전환 = Named(new QLabel(QStringLiteral("작업화일전환"), this), "Lbl화일전환");
    Place(Lbl화일전환, 0, 8880, 1335, 315);

    Pic그라 = Named(new QFrame(this), "Pic그라");
    Place(Pic그라, 60, 9300, 1275, 135);
    Img그라 = Named(new QLabel(Pic그라), "Img그라");
    Img그라->setPixmap(GradientPicture());
    Img그라->setScaledContents(true);
    // The strip starts zero wide inside Pic그라; SetProgressWidth widens it.
    Place(Img그라, 0, 0, 0, 135);

    PicWeb = Named(new QFrame(this), "PicWeb");
    Place(PicWeb, 60, 9480, 1215, 675);
    Scriptlet1 = Named(new QTextBrowser(PicWeb), "Scriptlet1");
    // A static page from the program folder; nothing is fetched and no script runs.
    Scriptlet1->setOpenLinks(false);
    Scriptlet1->setOpenExternalLinks(false);
    QFile page(host::ProgramFilePath(QStringLiteral("\\send_msg.htm")));
    // When the page cannot be opened, the browser simply stays empty.
    if (page.open(QIODevice::ReadOnly)) Scriptlet1->setHtml(QString::fromUtf8(page.readAll()));
    // The negative offset and the larger size push the browser's edges past PicWeb, which clips
    // them from view.
    Place(Scriptlet1, -120, -120, 1755, 735);

    Timer1 = Named(new QTimer(this), "Timer1");
    // A 1 ms precise timer; each tick runs Timer1_Timer under RunGuarded, so a failing tick does
    // not escape the event loop.
    Timer1->setInterval(1);
    Timer1->setTimerType(Qt::PreciseTimer);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { forms::RunGuarded([this] { Timer1_Timer(); }); });

    const auto wire = [this](QPushButton* button) {
        // Each connection captures the button's object name, and Click looks up the handler only
        // at press time, so a handler registered later still applies.
        QObject::connect(button, &QPushButton::clicked, this, [this, name = button->objectName()] { Click(name); });
    };
    wire(Cmd다시연결);
    wire(Cmd화일관리);
    wire(CmdAbout);
    wire(CmdUpdate);
    SetClickHandler(QStringLiteral("Cmd다시연결"), [this] { Cmd다시연결_Click(); });
    SetClickHandler(QStringLiteral("CmdUpdate"), [this] { CmdUpdate_Click(); });
    // About shows the one window that is kept alive; the system information label creates a new
    // window when none exists.
    SetClickHandler(QStringLiteral("CmdAbout"), [] { FrmAbout::Instance().show(); });
    SetClickHandler(QStringLiteral("LblSysInfo"), [] { FrmSysInfo::Instance().show(); });
    SetClickHandler(QStringLiteral("Lbl화일전환"), [this] { Lbl화일전환_MouseDown(*Lbl화일전환, *this); });
    QObject::connect(Chk도움말, &QCheckBox::clicked, this, [this] { Chk도움말_Click(); });
    // Labels have no click signal, so eventFilter turns a mouse press on either label into a Click
    // call.
    LblSysInfo->installEventFilter(this);
    Lbl화일전환->installEventFilter(this);
}

void FrmTolvane::BuildTabs() {
    std::vector<QWidget*> pages;
    // Pages are created in table order, so entry.tab indexes them directly; an index past the last
    // page makes at throw std::out_of_range.
    for (const PaletteTab& tab : PaletteTabs()) pages.push_back(SSTab1->AddTab(tab.caption));
    for (const PaletteButton& entry : PaletteButtons()) {
        auto* button = new QPushButton(entry.caption, pages.at(entry.tab));
        button->setObjectName(entry.name);
        if (!entry.toolTip.isEmpty()) button->setToolTip(entry.toolTip);
        Place(button, ToolButtonLeft, entry.top, ToolButtonWidth, ToolButtonHeight);
        QObject::connect(button, &QPushButton::clicked, this, [this, name = entry.name] { Click(name); });
        // For a duplicate name, emplace keeps the first button; the later one is still built and
        // wired, but Button never returns it.
        buttons_.emplace(entry.name, button);
    }
    // Opens on the first tab.
    SSTab1->setTab(0);
}

QPushButton* FrmTolvane::Button(const QString& name) const {
    const auto it = buttons_.find(name);
    // Returns nullptr for any name that is not a tab button, such as Cmd다시연결 or CmdAbout.
    return it == buttons_.end() ? nullptr : it->second;
}

// ---- handlers ---------------------------------------------------------------------------

void FrmTolvane::SetClickHandler(const QString& control, std::function<void()> handler) {
    // A second handler for the same control replaces the first.
    handlers_[control] = std::move(handler);
}

void FrmTolvane::WireRows(const forms::PaletteRows& rows) {
    for (const forms::PaletteRow& row : rows.Rows())
        SetClickHandler(row.button, [this, row] { row.click(Button(row.button)); });
}

// Only tab buttons and Cmd화일관리 are checked; disabled buttons show UnavailableToolTip instead of
// their own tip.
void FrmTolvane::DisableUnwiredButtons() {
    const auto disable = [](QPushButton* button) {
        button->setEnabled(false);
        button->setToolTip(UnavailableToolTip);
    };
    for (const PaletteButton& entry : PaletteButtons()) {
        if (HasClickHandler(entry.name)) continue;
        if (QPushButton* button = Button(entry.name)) disable(button);
    }
    // The drawing browser belongs to the drawing-file tools, which this program lacks too.
    if (!HasClickHandler(QStringLiteral("Cmd화일관리"))) disable(Cmd화일관리);
}

QWidget* FrmTolvane::ToolButton(const QString& name) const { return Button(name); }

bool FrmTolvane::HasClickHandler(const QString& control) const { return handlers_.contains(control); }

// Returns whether the palette is still loaded after the click. A name without a handler just
// returns !unloaded_; otherwise the handler must also finish under RunGuarded without failing.
bool FrmTolvane::Click(const QString& control) {
    const auto it = handlers_.find(control);
    if (it == handlers_.end()) return !unloaded_;
    // The handler is copied before it runs, so a handler that replaces its own entry in handlers_
    // is not destroyed while running.
    const std::function<void()> handler = it->second;
    return forms::RunGuarded(handler) && !unloaded_;
}

bool FrmTolvane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // These labels act on the press, not the release, and the event still passes on to the
        // base filter.
        if (watched == LblSysInfo) Click(QStringLiteral("LblSysInfo"));
        if (watched == Lbl화일전환) Click(QStringLiteral("Lbl화일전환"));
    }
    return PaletteWindow::eventFilter(watched, event);
}

void FrmTolvane::Cmd다시연결_Click() {
    // Both host variables are emptied before reconnecting, and they stay empty when the connection
    // fails.
    host::SetHostVariable(QStringLiteral("USERS4"), QString());
    host::SetHostVariable(QStringLiteral("USERS5"), QString());
    if (!host::ConnectToHost()) return;
    host::EnsureCompanionLoaded();
}

void FrmTolvane::CmdUpdate_Click() {
    // The palette hides before the updater starts. It reappears only if the start fails; when the
    // updater starts, the program ends.
    hide();
    desktop::Desktop& d = desktop::current();
    const QString updater = host::ProgramFilePath(QStringLiteral("\\WiseUpdate.exe"));
    if (d.StartProgram(updater, {}, desktop::StartStyle::MinimisedFocus) != desktop::StartResult::Started) {
        // Without the updater, ending would leave the user with nothing: say so and stay.
        ui::MsgBox({.text = QStringLiteral("업데이트 프로그램을 실행할 수 없습니다.\r\n") + updater,
                    .title = QStringLiteral("Update"),
                    .icon = ui::Icon::Critical});
        show();
        return;
    }
    d.EndProgram();
}

void FrmTolvane::Chk도움말_Click() {
    forms::RunQuietly([this] {
        const forms::ToolWindowState& state = forms::ToolWindows();
        // The current tool form is shown again only when one is named, found and visible, so its
        // help display follows the new state of the box.
        if (state.CurrentToolForm.isEmpty()) return;
        forms::ToolForm* current = forms::Forms().Find(state.CurrentToolForm);
        if (current == nullptr || !current->isVisible()) return;
        ShowToolForm(*current, state.CurrentToolButton);
    });
}

void FrmTolvane::Lbl명령창_Change() {
    // An empty buffer lights the signal green; any text at all lights it red.
    const QColor colour = Lbl명령창->text().isEmpty() ? host::LightGreen : host::LightRed;
    QPalette palette = Txt신호등->palette();
    palette.setColor(QPalette::Base, colour);
    Txt신호등->setPalette(palette);
}

bool FrmTolvane::ShowToolForm(forms::ToolForm& form, QWidget* button) { return forms::ShowToolForm(form, button); }

// ---- check boxes and lights ------------------------------------------------------------

int FrmTolvane::CheckValue(const QCheckBox* box) {
    // Maps the three check states to 0, 1 and 2, the values that SetCheckValue takes back.
    switch (box->checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    // Reached only for a value outside the enum.
    return 0;
}

void FrmTolvane::SetCheckValue(QCheckBox* box, int value) {
    // Tristate is turned on only for 2, so after any other value a user's click toggles between
    // checked and unchecked. Values other than 1 and 2 uncheck the box.
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

QColor FrmTolvane::LightColour(const QLineEdit* light) { return light->palette().color(QPalette::Base); }

// ---- forms::PaletteAccess ------------------------------------------------------------------

QString FrmTolvane::BufferText() const { return Lbl명령창->text(); }

void FrmTolvane::SetBufferText(const QString& text) {
    Lbl명령창->setText(text);
    // QLabel has no change signal, so the light is updated here every time the text is set.
    Lbl명령창_Change();
}

void FrmTolvane::SetReleaseLabel(const QString& text) { Lbl캐드이름->setText(text); }
void FrmTolvane::SetDrawingLabel(const QString& text) {
    // A long drawing name keeps both ends in view; the whole name is in the tool tip.
    const QString shown =
        Lbl화일전환->fontMetrics().elidedText(text, Qt::ElideMiddle, Lbl화일전환->contentsRect().width());
    Lbl화일전환->setText(shown);
    // The tip is cleared whenever the whole name fits.
    Lbl화일전환->setToolTip(shown == text ? QString() : text);
}
QString FrmTolvane::ScaleText() const { return TxtScale->text(); }
void FrmTolvane::SetScaleText(const QString& text) { TxtScale->setText(text); }

void FrmTolvane::SetCompanionLight(const QColor& colour) {
    QPalette palette = Txt리습로드->palette();
    palette.setColor(QPalette::Base, colour);
    Txt리습로드->setPalette(palette);
}

void FrmTolvane::SetTimer1Enabled(bool enabled) {
    // Once the palette is unloaded, its timer can never be started again.
    if (enabled && !unloaded_) {
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

bool FrmTolvane::Timer1Enabled() const { return Timer1->isActive(); }

double FrmTolvane::ProgressFrameWidth() const { return ui::geometryTwips(Pic그라).width(); }
double FrmTolvane::ProgressWidth() const { return progressWidth_; }

void FrmTolvane::SetProgressWidth(double twips) {
    progressWidth_ = twips;
    // A loop over many items moves the strip by less than a pixel per item: the window is
    // touched only when the strip's pixel width changes, and the conversion is made only near
    // the twips where it may change.
    const int shown = Img그라->width();
    // Example: at 15 twips per pixel, a 40-pixel strip gets a band from about 592.5 to 607.5
    // twips, and any width inside it returns here without a conversion.
    if (shown == progressBand_.pixels && twips > progressBand_.above && twips < progressBand_.below) return;
    // The geometry is set only when the rounded pixel width differs, so widths that round the same
    // never touch the window.
    if (ui::toPixelsX(twips) != shown) {
        QRectF place = ui::geometryTwips(Img그라);
        place.setWidth(twips);
        ui::setGeometryTwips(Img그라, place);
    }
    // Half a pixel either side rounds to the width shown; a millionth of a pixel less for safety.
    const int pixels = Img그라->width();
    const double perPixel = ui::TwipsPerPixelX(), margin = 0.5 - 1e-6;
    // The band is worked out from the width actually shown, so it stays right even when the
    // requested twips round to a different pixel count.
    progressBand_ = {pixels, (pixels - margin) * perPixel, (pixels + margin) * perPixel};
}

double FrmTolvane::ProgressUnchangedBelow() const {
    // The band holds only while the image is as wide as when it was worked out.
    const bool banded = progressBand_.pixels == Img그라->width() && progressWidth_ > progressBand_.above &&
                        progressWidth_ < progressBand_.below;
    // Callers get the band's upper edge while the band still applies, and otherwise the current
    // width itself.
    return banded ? progressBand_.below : progressWidth_;
}

bool FrmTolvane::ProgressVisible() const { return !Img그라->isHidden(); }
void FrmTolvane::SetProgressVisible(bool visible) {
    // A new run of the strip converts afresh: the screen may have changed since the last.
    progressBand_ = {};
    Img그라->setVisible(visible);
}
int FrmTolvane::HelpOption() const { return CheckValue(Chk도움말); }
QRectF FrmTolvane::PaletteGeometry() const { return ui::geometryTwips(this); }

void FrmTolvane::SetTopmostState(bool topmost) {
    const int wanted = topmost ? 1 : 0;
    // A window that already is where it is asked to be is left alone, as the window system
    // would; this keeps the 1 ms tick cheap.
    if (topmostState_ == wanted && isVisible()) return;
    // A checked state maps to -1 and a clear one to 0, as in the system window.
    host::SetTopmost(this, topmost ? -1 : 0);
    topmostState_ = wanted;
}

void FrmTolvane::closeEvent(QCloseEvent* event) {
    // Form_Unload runs only while the palette is not yet unloaded, and the close is accepted
    // whether or not it succeeds.
    if (!unloaded_) forms::RunGuarded([this] { Form_Unload(); });
    event->accept();
}

}  // namespace shell
