/*
 * Builds the splice length window and keeps its lap table in step with the inputs. The method
 * options decide, through ApplyMethodEnabling, which frames and boxes are enabled. Checking an
 * option or standard, or editing a material, cover or spacing box, calls RefreshLapTable. That
 * asks RefreshedLapBoxes for new box texts from Inputs() and the user table user_. The settings
 * are read in Form_Load and written by Cmd취소_Click, which a close also goes through. Cmd확인_Click
 * hands the whole window to RunSpliceAnnotator.
 */
#include "rebar/Frm철근이음.h"

#include "forms/FormControls.h"
#include "rebar/SpliceAnnotator.h"

#include "forms/HandlerGuard.h"
#include "host/NumberText.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <exception>

namespace rebar {

namespace {

// Table row i sits at 360 + 360·i, so row 0 is at 360, just under the heading labels at 60.
constexpr double kTableRowTop = 360;
constexpr double kTableRowStep = 360;

// For example, BarPosition::Top with size 13 gives Txt상부13; every other position gives the Txt일반
// prefix.
QString LapBoxName(BarPosition position, int size) {
    return (position == BarPosition::General ? QStringLiteral("Txt일반") : QStringLiteral("Txt상부")) +
           QString::number(size);
}

}  // namespace

Frm철근이음::Frm철근이음() : forms::ToolForm(QStringLiteral("Frm철근이음")) { BuildControls(); }

void Frm철근이음::BuildControls() {
    setWidth(5970);
    setHeight(5800);
    MakeTitleStrip(QStringLiteral("음이근철"));

    Frame사용재료 =
        forms::MakeFrame(this, QStringLiteral("Frame사용재료"), QStringLiteral("사용재료"), {360, 60, 2500, 1400});
    Lbl콘크리트 = forms::MakeLabel(Frame사용재료, QStringLiteral("Lbl콘크리트"), QStringLiteral("콘크리트 (fck)"),
                                   {120, 300, 1250, 255});
    Txt콘크리트 =
        forms::MakeTextBox(Frame사용재료, QStringLiteral("Txt콘크리트"), QStringLiteral("240"), {1400, 270, 950, 300});
    Lbl철근 = forms::MakeLabel(Frame사용재료, QStringLiteral("Lbl철근"), QStringLiteral("철      근 (fy)"),
                               {120, 660, 1250, 255});
    Txt철근 =
        forms::MakeTextBox(Frame사용재료, QStringLiteral("Txt철근"), QStringLiteral("3000"), {1400, 630, 950, 300});
    Lbl철근제작길이 = forms::MakeLabel(Frame사용재료, QStringLiteral("Lbl철근제작길이"), QStringLiteral("철근제작길이"),
                                       {120, 1020, 1250, 255});
    Txt제작길이 =
        forms::MakeTextBox(Frame사용재료, QStringLiteral("Txt제작길이"), QStringLiteral("10"), {1400, 990, 600, 300});
    Lbl단위m =
        forms::MakeLabel(Frame사용재료, QStringLiteral("Lbl단위m"), QStringLiteral(" (m)"), {2030, 1020, 400, 255});

    Frame적용시방서 =
        forms::MakeFrame(this, QStringLiteral("Frame적용시방서"), QStringLiteral("적용시방서"), {360, 1560, 2500, 900});
    Opt철도교시방서 = forms::MakeOption(Frame적용시방서, QStringLiteral("Opt철도교시방서"),
                                        QStringLiteral("철도설계기준('99)"), {150, 270, 2250, 255});
    Opt콘크리트시방서 = forms::MakeOption(Frame적용시방서, QStringLiteral("Opt콘크리트시방서"),
                                          QStringLiteral("콘크리트설계기준('99)"), {150, 570, 2250, 255});
    Opt철도교시방서->setChecked(true);

    frame산출방법 =
        forms::MakeFrame(this, QStringLiteral("frame산출방법"), QStringLiteral("산출방법"), {360, 2580, 2500, 1900});
    Opt일반적인 = forms::MakeOption(frame산출방법, QStringLiteral("Opt일반적인"), QStringLiteral("일반적인 방법"),
                                    {150, 270, 2250, 255});
    Opt공식에 = forms::MakeOption(frame산출방법, QStringLiteral("Opt공식에"), QStringLiteral("공식에 의한 방법"),
                                  {150, 570, 2250, 255});
    Opt사용자 = forms::MakeOption(frame산출방법, QStringLiteral("Opt사용자"), QStringLiteral("사용자 정의"),
                                  {150, 870, 2250, 255});
    Lbl피복 = forms::MakeLabel(frame산출방법, QStringLiteral("Lbl피복"), QStringLiteral("피      복 (mm)"),
                               {150, 1230, 1250, 255});
    Txt피복 =
        forms::MakeTextBox(frame산출방법, QStringLiteral("Txt피복"), QStringLiteral("100"), {1400, 1200, 950, 300});
    Lbl철근간격 = forms::MakeLabel(frame산출방법, QStringLiteral("Lbl철근간격"), QStringLiteral("철근간격 (mm)"),
                                   {150, 1560, 1250, 255});
    Txt철근간격 =
        forms::MakeTextBox(frame산출방법, QStringLiteral("Txt철근간격"), QStringLiteral("125"), {1400, 1530, 950, 300});
    Opt공식에->setChecked(true);

    Frame철근위치 =
        forms::MakeFrame(this, QStringLiteral("Frame철근위치"), QStringLiteral("철근위치"), {360, 4560, 2500, 720});
    Opt일반 =
        forms::MakeOption(Frame철근위치, QStringLiteral("Opt일반"), QStringLiteral("일 반"), {150, 330, 1000, 255});
    Opt상부 =
        forms::MakeOption(Frame철근위치, QStringLiteral("Opt상부"), QStringLiteral("상 부"), {1300, 330, 1000, 255});
    Opt일반->setChecked(true);

    Pic철근표 = new QWidget(this);
    Pic철근표->setObjectName(QStringLiteral("Pic철근표"));
    Place(Pic철근표, {3000, 120, 2700, 2940});
    forms::MakeLabel(Pic철근표, QStringLiteral("Lbl직경"), QStringLiteral("직경"), {60, 60, 700, 255});
    forms::MakeLabel(Pic철근표, QStringLiteral("Lbl일반이음"), QStringLiteral("일반이음"), {800, 60, 900, 255});
    forms::MakeLabel(Pic철근표, QStringLiteral("Lbl상부이음"), QStringLiteral("상부이음"), {1750, 60, 900, 255});
    // LapBoxes holds the general column first and then the top column. For size index i, the
    // general box is at i and the top box at i + sizes, which is the layout LapBox relies on.
    const int sizes = static_cast<int>(kStandardBarSizes.size());
    for (int i = 0; i < sizes; ++i) {
        const int size = kStandardBarSizes[i];
        const double top = kTableRowTop + i * kTableRowStep;
        forms::MakeLabel(Pic철근표, QStringLiteral("LblD") + QString::number(size),
                         QStringLiteral("D") + QString::number(size), {60, top + 30, 700, 255});
        LapBoxes[i] = forms::MakeTextBox(Pic철근표, LapBoxName(BarPosition::General, size), {}, {800, top, 900, 300});
        LapBoxes[i + sizes] =
            forms::MakeTextBox(Pic철근표, LapBoxName(BarPosition::Top, size), {}, {1750, top, 900, 300});
    }
    for (QLineEdit* box : LapBoxes) {
        box->setAlignment(Qt::AlignCenter);
        // Typing over a box replaces its whole value.
        forms::OnFocusIn(box, [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); });
    }

    Frame글자위치 = forms::MakeFrame(this, QStringLiteral("Frame글자위치"), QStringLiteral("써질 글자의 위치"),
                                     {3000, 3180, 2700, 1000});
    forms::MakeLabel(Frame글자위치, QStringLiteral("LblLx"), QStringLiteral("L'의 X:"), {120, 300, 700, 255});
    TxtLx = forms::MakeTextBox(Frame글자위치, QStringLiteral("TxtLx"), QStringLiteral("0"), {800, 270, 700, 300});
    forms::MakeLabel(Frame글자위치, QStringLiteral("LblLy"), QStringLiteral("Y:"), {1600, 300, 300, 255});
    TxtLy = forms::MakeTextBox(Frame글자위치, QStringLiteral("TxtLy"), QStringLiteral("200"), {1900, 270, 700, 300});
    forms::MakeLabel(Frame글자위치, QStringLiteral("LblJx"), QStringLiteral("J 의 X :"), {120, 660, 700, 255});
    TxtJx = forms::MakeTextBox(Frame글자위치, QStringLiteral("TxtJx"), QStringLiteral("0"), {800, 630, 700, 300});
    forms::MakeLabel(Frame글자위치, QStringLiteral("LblJy"), QStringLiteral("Y:"), {1600, 660, 300, 255});
    TxtJy = forms::MakeTextBox(Frame글자위치, QStringLiteral("TxtJy"), QStringLiteral("200"), {1900, 630, 700, 300});

    MakeCmd확인(QStringLiteral("글자선택"), {3000, 4840, 1300, 375});
    MakeCmd취소({4400, 4840, 1300, 375});

    // The options were checked before any handler was connected, so building the window runs no
    // refresh. The enabled state for the default method is applied once, here.
    ApplyMethodEnabling();

    // Only the option that becomes checked runs its handler, so one switch runs one handler, each
    // wrapped by RunGuarded.
    auto whenChecked = [this](QRadioButton* option, void (Frm철근이음::*handler)()) {
        QObject::connect(option, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked) forms::RunGuarded([this, handler] { (this->*handler)(); });
        });
    };
    whenChecked(Opt일반적인, &Frm철근이음::Opt일반적인_Click);
    whenChecked(Opt공식에, &Frm철근이음::Opt공식에_Click);
    whenChecked(Opt사용자, &Frm철근이음::Opt사용자_Click);
    whenChecked(Opt철도교시방서, &Frm철근이음::RefreshLapTable);
    whenChecked(Opt콘크리트시방서, &Frm철근이음::RefreshLapTable);
    // Inputs that cannot give a table leave it as it stands (RefreshLapTable).
    for (QLineEdit* box : {Txt철근, Txt콘크리트, Txt철근간격, Txt피복})
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this] { forms::RunGuarded([this] { RefreshLapTable(); }); });
}

// Returns null for a size that is not in kStandardBarSizes.
QLineEdit* Frm철근이음::LapBox(int size, BarPosition position) const {
    for (std::size_t i = 0; i < kStandardBarSizes.size(); ++i)
        if (kStandardBarSizes[i] == size)
            return LapBoxes[position == BarPosition::General ? i : i + kStandardBarSizes.size()];
    return nullptr;
}

// When neither of the first two options is checked, the user method is returned.
LapMethod Frm철근이음::Method() const {
    if (Opt일반적인->isChecked()) return LapMethod::General;
    if (Opt공식에->isChecked()) return LapMethod::Formula;
    return LapMethod::User;
}

LapInputs Frm철근이음::Inputs() const {
    LapInputs in;
    in.fck = Txt콘크리트->text();
    in.fy = Txt철근->text();
    in.cover = Txt피복->text();
    in.spacing = Txt철근간격->text();
    in.method = Method();
    in.standard = Opt콘크리트시방서->isChecked() ? DesignStandard::Concrete : DesignStandard::Railway;
    return in;
}

void Frm철근이음::ApplyMethodEnabling() {
    // The user method disables the materials and the standard; only the formula method enables
    // cover and spacing. For example, the general method gives materials on and cover and spacing
    // off.
    const bool materials = !Opt사용자->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Frame사용재료, Frame적용시방서, Lbl콘크리트, Lbl철근,
                                                      Lbl철근제작길이, Lbl단위m, Txt콘크리트, Txt철근, Txt제작길이,
                                                      Opt콘크리트시방서, Opt철도교시방서})
        w->setEnabled(materials);
    const bool formula = Opt공식에->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Lbl피복, Lbl철근간격, Txt피복, Txt철근간격})
        w->setEnabled(formula);
}

void Frm철근이음::RefreshLapTable() {
    // A null result leaves every box as it is; otherwise all kLapEntries boxes are overwritten.
    const std::optional<LapTable<QString>> boxes = RefreshedLapBoxes(Inputs(), user_);
    if (!boxes) return;
    for (int i = 0; i < kLapEntries; ++i) LapBoxes[i]->setText((*boxes)[i]);
}

void Frm철근이음::StoreUserLapTable() {
    LapTable<QString> boxes;
    for (int i = 0; i < kLapEntries; ++i) boxes[i] = LapBoxes[i]->text();
    user_.Store(boxes);
}

void Frm철근이음::Opt일반적인_Click() {
    ApplyMethodEnabling();
    // The boxes are stored before the refresh, so user_ receives what they showed before being
    // overwritten.
    StoreUserLapTable();
    RefreshLapTable();
}

// The cover and spacing boxes open even while they hold no positive value, so that one can
// be typed; the table keeps its values until then.
void Frm철근이음::Opt공식에_Click() { Opt일반적인_Click(); }

void Frm철근이음::Opt사용자_Click() {
    // Unlike the general and formula methods, picking the user method stores nothing before
    // refreshing.
    ApplyMethodEnabling();
    RefreshLapTable();
}

SpliceSettings Frm철근이음::Current() const {
    SpliceSettings s;
    s.fck = Txt콘크리트->text();
    s.fy = Txt철근->text();
    s.stockLength = Txt제작길이->text();
    s.standard = Opt콘크리트시방서->isChecked() ? DesignStandard::Concrete : DesignStandard::Railway;
    s.method = Method();
    s.cover = Txt피복->text();
    s.spacing = Txt철근간격->text();
    s.lx = TxtLx->text();
    s.ly = TxtLy->text();
    s.jx = TxtJx->text();
    s.jy = TxtJy->text();
    s.userTable = user_.values;
    return s;
}

void Frm철근이음::Apply(const SpliceSettings& s) {
    Txt콘크리트->setText(s.fck);
    Txt철근->setText(s.fy);
    Txt제작길이->setText(s.stockLength);
    (s.standard == DesignStandard::Concrete ? Opt콘크리트시방서 : Opt철도교시방서)->setChecked(true);
    switch (s.method) {
    case LapMethod::General: Opt일반적인->setChecked(true); break;
    case LapMethod::Formula: Opt공식에->setChecked(true); break;
    case LapMethod::User: Opt사용자->setChecked(true); break;
    }
    Txt피복->setText(s.cover);
    Txt철근간격->setText(s.spacing);
    TxtLx->setText(s.lx);
    TxtLy->setText(s.ly);
    TxtJx->setText(s.jx);
    TxtJy->setText(s.jy);
    // This is set last on purpose. Checking the method options above fires their handlers, the
    // general and formula handlers store the boxes into user_, and this line overwrites that.
    user_.values = s.userTable;
}

void Frm철근이음::LoadSpliceSettings() {
    // s starts as the current controls. Apply runs only when the read succeeds; otherwise the
    // window keeps what it shows.
    SpliceSettings s = Current();
    if (ReadSpliceSettings(SpliceSettingsPath(), s)) Apply(s);
}

void Frm철근이음::SaveSpliceSettings() {
    // While the user method is on, the boxes may hold edits that are not yet in user_. Current()
    // copies only user_.values, so the boxes are stored first.
    if (Opt사용자->isChecked()) StoreUserLapTable();
    WriteSpliceSettings(SpliceSettingsPath(), Current());
}

void Frm철근이음::Form_Load() {
    LoadSpliceSettings();
    // After the load, every box takes the opening table from OpeningLapBoxes, computed from the
    // loaded inputs and user table.
    const LapTable<QString> boxes = OpeningLapBoxes(Inputs(), user_);
    for (int i = 0; i < kLapEntries; ++i) LapBoxes[i]->setText(boxes[i]);
}

void Frm철근이음::Cmd확인_Click() { RunSpliceAnnotator(*this); }

void Frm철근이음::Cmd취소_Click() {
    try {
        SaveSpliceSettings();
    } catch (...) {
        // The window closes all the same; the user learns that the settings were not kept.
        forms::ReportFailure(forms::FailureLine(std::current_exception()));
    }
    forms::ToolForm::Cmd취소_Click();
}

void Frm철근이음::closeEvent(QCloseEvent* event) {
    // The event is ignored so that Qt does not close the window itself. Closing instead takes the
    // same guarded path as cancel, which saves the settings first.
    event->ignore();
    forms::RunGuarded([this] { Cmd취소_Click(); });
}

}  // namespace rebar
