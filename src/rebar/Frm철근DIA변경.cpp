/*
 * Builds the diameter label changer and runs it. Each row's mark and size are tidied when they
 * lose the focus. Cmd확인_Click checks the rows with RefusesWrongEntries, hides this window and any
 * visible check list, and hands a SelectionAction to RunSelectionAction. That action picks bubbles
 * of the typed radius, reads the bar mark in each, and calls RewriteLabels for every run row whose
 * mark matches. count_, refused_ and firstRefusal_ are reset at the start of each run, filled by
 * RewriteLabels and read by the finish step for the result line.
 */
#include "rebar/Frm철근DIA변경.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "rebar/BubbleGeometry.h"
#include "rebar/BubbleReader.h"
#include "rebar/BubbleText.h"
#include "rebar/Frm철근DIA검사.h"

#include "forms/ActionFrame.h"
#include "forms/ShowToolForm.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "host/Topmost.h"
#include "host/VbString.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <optional>

namespace rebar {

namespace {

// The sizes offered in every diameter combo box. Other text can still be typed, and BarSizeWarning
// judges it on leaving the box and again before a run.
const QStringList kSizes{"10", "13", "16", "19", "22", "25", "29", "32", "35"};

const QStringList kDiaChangeHelpLines{"도움말",
                                      "기존에 작성된 철근의 직경",
                                      "을 기호에 맞춰 변경",
                                      "사용법",
                                      "1. 철근기호 원의 크기 입력",
                                      "2. 변경하려는 철근기호와",
                                      "철근직경 입력",
                                      "3. 한번에 최대 5개씩 변경",
                                      "4. 철근선택 버튼 클릭",
                                      "5. 캐드의 철근 기호들 선택"};

const QString kRadiusError =
    QStringLiteral("입력오류입니다.\r\n\r\n철근기호 원의 반지름을 0보다 큰 숫자로 입력하세요.");

// Row i of the change frame sits at 540 + 360·i, so the fifth row (i = 4) is at 1980, above the
// Clear button at 2370.
constexpr double kRowTop = 540;
constexpr double kRowStep = 360;

// Gives per-row control names; for example, Indexed("Cbo직경", 2) is Cbo직경(2).
QString Indexed(const char* name, int index) {
    return QString::fromUtf8(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A host that refuses a change (a locked layer, a value it does not take) is no reason to
// stop the run; a host that is gone or busy is.
bool IsRefusal(const cad::Error& e) {
    // RewriteLabels rethrows the kinds listed here, which ends the whole action; any other kind
    // only counts as a refusal of that one label.
    switch (e.kind()) {
    case cad::ErrorKind::NotRunning:
    case cad::ErrorKind::HostGone:
    case cad::ErrorKind::HostBusy:
    case cad::ErrorKind::Cancelled: return false;
    default: return true;
    }
}

// The result line: the labels rewritten, or that no bubble matched. When the host refused every
// matching label, the line says so rather than that none matched (the message line tells why).
QString ChangeResultLine(int changed, int refused) {
    // For example, 3 rewritten and 1 refused shows only the changed count; 0 rewritten and 2
    // refused shows the refusal line.
    if (changed != 0) return host::FormatGeneralSigned(changed) + QStringLiteral("개의 철근기호 변경");
    if (refused != 0) return host::FormatGeneralSigned(refused) + QStringLiteral("개의 철근기호 변경 못함");
    return QStringLiteral("조건에 맞는 철근기호 없음");
}

}  // namespace

Frm철근DIA변경::Frm철근DIA변경() : forms::ToolForm(QStringLiteral("Frm철근DIA변경")) { BuildControls(); }

void Frm철근DIA변경::BuildControls() {
    setWidth(3030);
    setHeight(7300);
    MakeTitleStrip(QStringLiteral("경변경직근철"));

    Frame반지름 = forms::MakeFrame(this, QStringLiteral("Frame반지름"), QStringLiteral("철근기호 원의 반지름"),
                                   {360, 60, 2400, 660});
    Lbl반지름 = forms::MakeLabel(Frame반지름, QStringLiteral("Lbl반지름"), QStringLiteral("원의 반지름"),
                                 {150, 300, 1000, 255});
    Txt원의반지름 =
        forms::MakeTextBox(Frame반지름, QStringLiteral("Txt원의반지름"), QStringLiteral("200"), {1200, 260, 1000, 300});
    Txt원의반지름->setAlignment(Qt::AlignCenter);

    Frame변경내용 =
        forms::MakeFrame(this, QStringLiteral("Frame변경내용"), QStringLiteral("변경 내용"), {360, 780, 2400, 2820});
    Lbl철근기호 = forms::MakeLabel(Frame변경내용, QStringLiteral("Lbl철근기호"), QStringLiteral("철근기호"),
                                   {150, 250, 1000, 255});
    Lbl철근직경 = forms::MakeLabel(Frame변경내용, QStringLiteral("Lbl철근직경"), QStringLiteral("철근직경"),
                                   {1250, 250, 1000, 255});
    // Both boxes of a row open the next row once they both hold text. This is checked on typing,
    // on edited combo text and on picking from the list.
    for (int i = 0; i < kRows; ++i) {
        const double top = kRowTop + i * kRowStep;
        Txt번호[i] = forms::MakeTextBox(Frame변경내용, Indexed("Txt번호", i), {}, {150, top, 1000, 300});
        Txt번호[i]->setAlignment(Qt::AlignCenter);
        Cbo직경[i] = forms::MakeComboBox(Frame변경내용, Indexed("Cbo직경", i), kSizes, {1250, top, 1000, 300});
        QObject::connect(Txt번호[i], &QLineEdit::textChanged, this, [this, i] { EnableNextChangeRow(i); });
        QObject::connect(Cbo직경[i], &QComboBox::editTextChanged, this, [this, i] { EnableNextChangeRow(i); });
        QObject::connect(Cbo직경[i], &QComboBox::activated, this, [this, i] { EnableNextChangeRow(i); });
        forms::OnFocusOut(Txt번호[i], [this, i] { Txt번호_LostFocus(i); });
        forms::OnFocusOut(Cbo직경[i], [this, i] { Cbo직경_LostFocus(i); });
    }
    CmdClear = forms::MakeGuardedButton(Frame변경내용, QStringLiteral("CmdClear"), QStringLiteral("Clear"),
                                        {150, 2370, 2100, 330}, [this] { CmdClear_Click(); });

    Txt결과 = forms::MakeTextBox(this, QStringLiteral("Txt결과"), {}, {360, 3690, 2400, 300});
    Txt결과->setAlignment(Qt::AlignCenter);

    MakeCmd확인(QStringLiteral("철근선택"), {360, 4110, 1170, 375});
    MakeCmd취소({1590, 4110, 1170, 375});
    MakePic도움말({360, 4620, 2400, 2500}, kDiaChangeHelpLines);
    setCancelHides(true);

    // The tab order runs from the radius through each row's mark and then its size, and ends on
    // the two buttons.
    QWidget* previous = Txt원의반지름;
    for (int i = 0; i < kRows; ++i) {
        setTabOrder(previous, Txt번호[i]);
        setTabOrder(Txt번호[i], Cbo직경[i]);
        previous = Cbo직경[i];
    }
    setTabOrder(previous, Cmd확인);
    setTabOrder(Cmd확인, Cmd취소);

    // Only the first row starts enabled; EnableNextChangeRow opens the others one at a time.
    for (int i = 1; i < kRows; ++i) SetRowEnabled(i, false);
}

void Frm철근DIA변경::SetRowEnabled(int row, bool enabled) {
    // The Base colour is set in every colour group, so a disabled row keeps the system button
    // background whether or not the window is active. An enabled row gets the normal base colour
    // back.
    const QPalette system = QApplication::palette();
    for (QWidget* box : {static_cast<QWidget*>(Txt번호[row]), static_cast<QWidget*>(Cbo직경[row])}) {
        box->setEnabled(enabled);
        QPalette colours = box->palette();
        const QColor background = enabled ? system.color(QPalette::Base) : system.color(QPalette::Button);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::Base, background);
        box->setPalette(colours);
    }
}

void Frm철근DIA변경::EnableNextChangeRow(int row) {
    // Rows are only opened here. Emptying a row later leaves the rows after it enabled until
    // CmdClear_Click closes them.
    if (row >= kRows - 1) return;
    if (Txt번호[row]->text().isEmpty() || Cbo직경[row]->currentText().isEmpty()) return;
    SetRowEnabled(row + 1, true);
}

void Frm철근DIA변경::CmdClear_Click() {
    for (int i = 0; i < kRows; ++i) {
        Txt번호[i]->clear();
        Cbo직경[i]->setEditText({});
    }
    // This returns the window to its opening state, with only the first row enabled.
    for (int i = 1; i < kRows; ++i) SetRowEnabled(i, false);
}

void Frm철근DIA변경::Cbo직경_LostFocus(int row) {
    // The message box takes the focus and gives it back: the box losing it meanwhile, or again
    // with the entry unchanged, says nothing new.
    if (warning_) return;
    // A warning is shown only for a wrong entry that differs from the one last warned about in
    // this row. A correct entry clears that memory, so the same wrong size typed again later warns
    // again.
    const QString typed = Cbo직경[row]->currentText();
    const QString warning = BarSizeWarning(typed);
    QString& warned = warned_[static_cast<std::size_t>(row)];
    if (warning.isEmpty()) warned.clear();
    if (!warning.isEmpty() && warned != typed) {
        warned = typed;
        ShowEntryError(warning, nullptr);
    }
    // Spaces are trimmed only after the check, so BarSizeWarning judges the text exactly as typed.
    const QString trimmed = host::Trim(typed);
    if (trimmed != typed) Cbo직경[row]->setEditText(trimmed);
}

void Frm철근DIA변경::Txt번호_LostFocus(int row) {
    // The mark is kept trimmed and upper-cased in the box, because the run compares each read mark
    // with the box text exactly.
    const QString mark = host::UCase(host::Trim(Txt번호[row]->text()));
    if (mark != Txt번호[row]->text()) Txt번호[row]->setText(mark);
}

void Frm철근DIA변경::ShowEntryError(const QString& text, QWidget* box) {
    // While the message box is up, warning_ makes Cbo직경_LostFocus return at once. Afterwards the
    // focus goes back to the given box, if there is one.
    warning_ = true;
    ui::MsgBox({.text = text, .title = QStringLiteral("입력오류"), .icon = ui::Icon::Information, .buttons = ui::Buttons::OK});
    warning_ = false;
    if (box != nullptr) box->setFocus(Qt::OtherFocusReason);
}

bool Frm철근DIA변경::RefusesWrongEntries(int last) {
    // With no bubble of radius 0 the run would find nothing and say nothing.
    if (!(host::ParseLeadingNumber(Txt원의반지름->text()) > 0)) {
        ShowEntryError(kRadiusError, Txt원의반지름);
        return true;
    }
    // Only rows 0 to last are checked. The first bad size stops the check and is the one that gets
    // the focus.
    for (int i = 0; i <= last; ++i) {
        const QString size = Cbo직경[i]->currentText();
        const QString warning = BarSizeWarning(size);
        if (warning.isEmpty()) continue;
        // The box losing the focus to the message says it no second time.
        warned_[static_cast<std::size_t>(i)] = size;
        ShowEntryError(warning, Cbo직경[i]);
        return true;
    }
    return false;
}

int Frm철근DIA변경::LastChangeRow() const {
    // Gaps are allowed: with rows 0 and 3 filled the result is 3, and rows 0 to 3 take part. With
    // no row filled the result is 0, so row 0 is still in the run.
    for (int i = kRows - 1; i >= 0; --i)
        if (!Txt번호[i]->text().isEmpty() && !Cbo직경[i]->currentText().isEmpty()) return i;
    return 0;
}

void Frm철근DIA변경::RewriteLabels(double cx, double cy, double radius, float rotation, int row) {
    const QString size = Cbo직경[row]->currentText();
    // An earlier row with the same mark left its label set behind: it goes first.
    const cad::SelectionSetPtr labels =
        SelectTextsInWindow(LabelWindowSingle({cx, cy}, radius, rotation), LabelSetName);
    // Only labels that IsChangeableLabel accepts are rewritten. RelabelledDiameter builds each new
    // text from the old one and this row's size.
    for (int i = 0; i < labels->Count(); ++i) {
        const cad::EntityPtr text = labels->Item(i);
        const QString old = host::TextStringOf(text);
        if (!IsChangeableLabel(old)) continue;
        // A refused label is counted and the loop moves on to the next one. Only the first
        // refusal's exception is kept, for the report after the run.
        try {
            host::SetTextStringOf(text, RelabelledDiameter(old, size));
            ++count_;
            text->Update();
        } catch (const cad::Error& e) {
            if (!IsRefusal(e)) throw;
            if (refused_++ == 0) firstRefusal_ = std::current_exception();
        }
    }
}

void Frm철근DIA변경::Cmd확인_Click() {
    const int last = LastChangeRow();
    if (RefusesWrongEntries(last)) return;
    // A check list that is visible is hidden during the pick and shown again afterwards, with this
    // window placed directly below it.
    Frm철근DIA검사* checkList = forms::Forms().Find<Frm철근DIA검사>();
    const bool checkListShown = checkList != nullptr && checkList->isVisible();
    hide();
    if (checkListShown) checkList->hide();

    const double radius = host::ParseLeadingNumber(Txt원의반지름->text());
    bool picked = false;
    count_ = 0;
    refused_ = 0;
    firstRefusal_ = nullptr;

    // The options suspend snaps, skip the update after each entity, and list the three selection
    // sets that this run uses.
    forms::SelectionAction change;
    change.options.suspendsSnaps = true;
    change.options.updatesEach = false;
    change.options.selectionSets = {BubbleSetName, MarkSetName, LabelSetName};
    // Returning null when nothing was picked leaves picked false, so finish writes no result line
    // and reports nothing.
    change.select = [&]() -> cad::SelectionSetPtr {
        const cad::SelectionSetPtr bubbles = SelectBubbles(BubbleSetName, radius);
        if (bubbles->Count() == 0) return nullptr;
        picked = true;
        ZoomToBubbles(bubbles, radius);
        return bubbles;
    };
    change.step = [&](const cad::EntityPtr& bubble) {
        // Both sets are deleted before each bubble, so the mark read and the label select below
        // start from fresh sets.
        host::DeleteSelectionSetIfExists(MarkSetName);
        host::DeleteSelectionSetIfExists(LabelSetName);
        const PlanPoint centre = BubbleCentre(bubble);
        const std::optional<MarkReading> mark = ReadBarMark(centre, radius, MarkSetName);
        if (!mark) return;
        const float rotation = static_cast<float>(mark->rotation);
        // Every row whose mark equals the read mark rewrites the labels. Duplicate marks among the
        // rows are therefore applied in row order.
        for (int i = 0; i <= last; ++i)
            if (mark->mark == Txt번호[i]->text()) RewriteLabels(centre.x, centre.y, radius, rotation, i);
    };
    change.finish = [&] {
        if (!picked) return;
        Txt결과->setText(ChangeResultLine(count_, refused_));
        // Any refusal also raises a failure report with the refused count and the first refusal's
        // reason.
        if (refused_ > 0)
            forms::ReportFailure(
                forms::WithFailureLine(QStringLiteral("철근기호 %1개 변경 못함").arg(refused_), firstRefusal_));
    };
    forms::RunSelectionAction(this, change);

    // Both windows come back, whatever happened.
    if (checkListShown) {
        // This window moves to just below the check list, then both are shown and set topmost.
        setTop(checkList->Top() + checkList->Height());
        checkList->show();
        host::SetTopmost(checkList, -1);
    }
    show();
    host::SetTopmost(this, -1);
}

void Frm철근DIA변경::Cmd취소_Click() {
    hide();
    host::BringHostToFront();
    host::BringHostToFront();
}

bool CmdDIA변경_Click(QWidget* button) {
    // Any running host command is cancelled first. The caption is set before showing. The move
    // below the check list happens only after ShowToolForm has succeeded.
    host::CancelHostCommand();
    Frm철근DIA변경& form = forms::Forms().Get<Frm철근DIA변경>();
    Frm철근DIA검사* checkList = forms::Forms().Find<Frm철근DIA검사>();
    const bool besideCheckList = checkList != nullptr && checkList->isVisible();
    form.setCaption(besideCheckList ? Frm철근DIA변경::CaptionBesideCheckList : QString());
    if (!forms::ShowToolForm(form, button)) return false;
    if (besideCheckList) form.setTop(checkList->Top() + checkList->Height());
    return true;
}

}  // namespace rebar
