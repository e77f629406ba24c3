/*
 * Copies the contents of source texts onto target texts, optionally only the part after the first
 * "=". There are two modes: one source goes to many targets, or with Chk대응 checked, sources and
 * targets are paired in order. In paired mode, Sources are first gathered by one-by-one picks or
 * by a window sorted by position. They are then written to targets picked the same two ways.
 * Highlighted and PassedOver are scope helpers: one removes highlights when the picking ends, the
 * other counts failures during a loop and reports them once afterwards. The one-by-one options are
 * offered only when PicksSingleObjects is true.
 */
#include "text/Frm글자내용복사.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "forms/ProgressStrip.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "host/VbString.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"
#include "platform/ui/Dialogs.h"
#include "text/EqualsSign.h"
#include "text/PickedOrder.h"
#include "text/TextActions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace text {

namespace {

// Picking a single object needs this release.
constexpr double SinglePickRelease = 14.01;

const QString SourcePrompt = QStringLiteral("<원본 글자 한개를 먼저 선택하시고 바꾸려는 글자를 다중 선택하시오.>");
const QString NextSourcePrompt = QStringLiteral("<원본 글자를 선택하시오. 선택 종료시 Enter>");
const QString NextTargetPrompt = QStringLiteral("<대상 글자를 선택하시오. 선택 종료시 Enter>");

// True only when the host's release number reaches SinglePickRelease. Any cad::Error gives false,
// which keeps the one-by-one order options disabled.
bool PicksSingleObjects() {
    try {
        return host::ReleaseNumber() >= SinglePickRelease;
    } catch (const cad::Error&) {
        return false;  // not attached: the safe answer
    }
}

// The class name in upper case, as the kind tests compare it on every release.
QString KindOf(const cad::EntityPtr& entity) { return host::UCase(entity->EntityName()); }

// One pick of a single object; nothing when the user ends the picking (Enter, Esc, a miss) or
// the pick fails, which is told.
cad::EntityPtr PickOne(const QString& prompt) {
    cad::EntityPtr picked;
    cad::Point3 at;
    try {
        host::Doc().Utility()->GetEntity(picked, at, prompt);
    } catch (const cad::Error&) {
        // An ended pick and a failed one both return null. ReportUnlessTheUsersAnswer decides
        // which of them is reported.
        forms::ReportUnlessTheUsersAnswer(std::current_exception());
        return nullptr;
    }
    return picked;
}

// Takes the highlight off again, whatever ends the picking.
class Highlighted {
public:
    // The entity is highlighted before it is recorded. If Highlight throws, the destructor never
    // tries to clear a highlight that was never set.
    void Add(const cad::EntityPtr& entity) {
        entity->Highlight(true);
        entities_.push_back(entity);
    }
    // Each error is swallowed so the destructor never throws and the remaining entities are still
    // un-highlighted.
    ~Highlighted() {
        for (const cad::EntityPtr& entity : entities_) {
            try {
                entity->Highlight(false);
            } catch (const cad::Error&) {}
        }
    }

private:
    std::vector<cad::EntityPtr> entities_;
};

// Objects the one-by-one picks passed over because the host failed them: counted, and told
// once the picks end ("<what> (<the first failure>)").
class PassedOver {
public:
    explicit PassedOver(QString what) : what_(std::move(what)) {}
    // Only the first failure is kept, but every failure is counted. For example, three unreadable
    // objects fill "%1" with 3 and add the first failure's line.
    void note(std::exception_ptr failure) {
        if (count_++ == 0) first_ = std::move(failure);
    }
    void tell() const {
        if (count_ > 0) forms::ReportFailure(forms::WithFailureLine(what_.arg(count_), first_));
    }

private:
    QString what_;
    int count_ = 0;
    std::exception_ptr first_;
};

}  // namespace

Frm글자내용복사::Frm글자내용복사() : forms::ToolForm(QStringLiteral("Frm글자내용복사")) {
    setCancelHides(true);
    setGeometryTwips({0, 0, 5445, 8400});
    MakeTitleStrip(QStringLiteral("사복용내"));

    Frame사용자옵션 =
        forms::MakeFrame(this, QStringLiteral("Frame사용자옵션"), QStringLiteral("사용자 옵션"), {360, 90, 4905, 900});
    Chk대응 = forms::MakeCheck(Frame사용자옵션, QStringLiteral("Chk대응"), QStringLiteral("여러개를 1:1 대응"),
                               {120, 270, 4665, 255});
    Chk등호 = forms::MakeCheck(Frame사용자옵션, QStringLiteral("Chk등호"), QStringLiteral("등호(=) 이후 문자만"),
                               {120, 570, 4665, 255});

    Frame원본 = forms::MakeFrame(this, QStringLiteral("Frame원본"), QStringLiteral("원본글자 정렬 순서"),
                                 {360, 1080, 2205, 1200});
    Opt원본세로 = forms::MakeOption(Frame원본, QStringLiteral("Opt원본세로"), QStringLiteral("위에서 아래로"),
                                    {90, 270, 2040, 255}, true);
    Opt원본세로->setToolTip(QStringLiteral(" 위에서 아래방향 순서대로 편집 "));
    Opt원본가로 = forms::MakeOption(Frame원본, QStringLiteral("Opt원본가로"), QStringLiteral("왼쪽에서 오른쪽으로"),
                                    {90, 570, 2040, 255});
    Opt원본가로->setToolTip(QStringLiteral(" 왼쪽에서 오른쪽순으로 편집 "));
    Opt원본사용자 = forms::MakeOption(Frame원본, QStringLiteral("Opt원본사용자"),
                                      QStringLiteral("사용자가 순서를 지정"), {90, 870, 2040, 255});
    Opt원본사용자->setToolTip(QStringLiteral(" 왼쪽에서 오른쪽순으로 편집 "));
    Lbl복사 = forms::MakeLabel(this, QStringLiteral("Lbl복사"), QStringLiteral("복사"), {2610, 1560, 405, 255});
    Frame대상 = forms::MakeFrame(this, QStringLiteral("Frame대상"), QStringLiteral("대상글자 정렬 순서"),
                                 {3060, 1080, 2205, 1200});
    Opt대상세로 = forms::MakeOption(Frame대상, QStringLiteral("Opt대상세로"), QStringLiteral("위에서 아래로"),
                                    {90, 270, 2040, 255}, true);
    Opt대상세로->setToolTip(Opt원본세로->toolTip());
    Opt대상가로 = forms::MakeOption(Frame대상, QStringLiteral("Opt대상가로"), QStringLiteral("왼쪽에서 오른쪽으로"),
                                    {90, 570, 2040, 255});
    Opt대상가로->setToolTip(Opt원본가로->toolTip());
    Opt대상사용자 = forms::MakeOption(Frame대상, QStringLiteral("Opt대상사용자"),
                                      QStringLiteral("사용자가 순서를 지정"), {90, 870, 2040, 255});
    Opt대상사용자->setToolTip(Opt원본사용자->toolTip());

    MakeCmd확인(QStringLiteral("글자선택"), {360, 2400, 2370, 375});
    MakeCmd취소({2895, 2400, 2370, 375});
    MakePic도움말({360, 2910, 4905, 5280}, {QStringLiteral("도움말"),
                                            QStringLiteral("글자내용을 복사합니다."),
                                            QStringLiteral("(Text to Text)"),
                                            QStringLiteral("사용법"),
                                            QStringLiteral("1. 글자선택 버튼 클릭"),
                                            QStringLiteral("2. 캐드화면내의 원본"),
                                            QStringLiteral("글자 한개만 선택"),
                                            QStringLiteral("3. 복사 원하는 글자"),
                                            QStringLiteral("다중 선택"),
                                            QStringLiteral("옵션 설명"),
                                            QStringLiteral("1. 등호이후의 문자만"),
                                            QStringLiteral("복사하시려면 사용자"),
                                            QStringLiteral("옵션을 선택하세요."),
                                            QStringLiteral("2. 여러개의 원본글자와"),
                                            QStringLiteral("여러개의 대상글자가"),
                                            QStringLiteral("각각 1:1로 대응하기"),
                                            QStringLiteral("위한 옵션 제공"),
                                            QStringLiteral("3. '사용자가 순서를 지정'"),
                                            QStringLiteral("은 원하는 순서대로"),
                                            QStringLiteral("글자를 한개씩 선택")});

    // Toggling goes through RunGuarded. Form_Load calls the handler directly to set the starting
    // state.
    QObject::connect(Chk대응, &QCheckBox::toggled, this, [this] { forms::RunGuarded([this] { Chk대응_Click(); }); });
}

void Frm글자내용복사::Form_Load() { Chk대응_Click(); }

void Frm글자내용복사::Chk대응_Click() {
    const bool paired = Chk대응->isChecked();
    Frame원본->setEnabled(paired);
    Frame대상->setEnabled(paired);
    for (QRadioButton* option : {Opt원본가로, Opt원본세로, Opt대상가로, Opt대상세로}) option->setEnabled(paired);
    // The user-order options need both pairing and single-object picks. Without pairing, every
    // order option is disabled.
    const bool byPick = paired && PicksSingleObjects();
    Opt원본사용자->setEnabled(byPick);
    Opt대상사용자->setEnabled(byPick);
}

void Frm글자내용복사::Cmd확인_Click() {
    forms::SelectionAction action;
    action.select = [] {
        // The scratch set is cleared and an empty pointer is returned. All picking happens later,
        // inside finish.
        host::DeleteSelectionSetIfExists(host::ScratchSetName);
        return cad::SelectionSetPtr();
    };
    action.finish = [this] {
        if (Chk대응->isChecked())
            CopyOneToOne();
        else
            CopySingle();
    };
    RunTextAction(this, std::move(action), 2);
}

QString Frm글자내용복사::Copied(const QString& content) const {
    // With Chk등호 checked, "L=1,400" gives "1,400". A text without "=" gives the whole text without
    // its outer blanks.
    return Chk등호->isChecked() ? ValueAfterEquals(content) : content;
}

void Frm글자내용복사::CopySingle() {
    cad::EntityPtr source;
    const bool picksOne = PicksSingleObjects();
    // The source pick repeats until its kind ends in "TEXT". A null single pick, or an empty
    // window selection, ends the whole copy. With a window, only the set's first item becomes the
    // source.
    for (;;) {
        if (picksOne) {
            source = PickOne(SourcePrompt);
            if (!source) return;
        } else {
            const cad::SelectionSetPtr set = host::SelectTextsOnScreen();
            if (set->Count() < 1) return;
            source = set->Item(0);
            set->Delete();
        }
        if (host::Right(KindOf(source), 4) == QLatin1String("TEXT")) break;
        ui::MsgBox({.text = QStringLiteral("\r\n글자만 선택하시오.\r\n"),
                    .title = QStringLiteral("글자선택오류"),
                    .icon = ui::Icon::None,
                    .buttons = ui::Buttons::OK});
        host::BringHostToFront();
    }

    cad::SelectionSetPtr targets;
    {
        Highlighted highlighted;
        highlighted.Add(source);
        targets = host::SelectTextsOnScreen();
    }
    const int count = targets->Count();
    if (count < 1) return;
    forms::ProgressStrip strip(count);
    // The source's contents are read once, after the targets are chosen, so every target receives
    // the same string.
    const QString content = Copied(host::TextStringOf(source));
    for (int i = 0; i < count; ++i) {
        strip.Step();
        const cad::EntityPtr target = targets->Item(i);
        host::SetTextStringOf(target, content);
        target->Update();
    }
}

void Frm글자내용복사::CopyOneToOne() {
    Sources sources;
    // PickSources returns false only for an empty window selection. One-by-one picking returns
    // true even when no source was taken, and then no target changes.
    if (!PickSources(sources)) return;
    // A user-order option that is checked but disabled is ignored, and the targets are ordered by
    // position instead.
    if (Opt대상사용자->isEnabled() && Opt대상사용자->isChecked())
        CopyToPickedTargets(sources);
    else
        CopyToTargetsByPosition(sources);
}

bool Frm글자내용복사::PickSources(Sources& sources) {
    if (Opt원본사용자->isEnabled() && Opt원본사용자->isChecked()) {
        Highlighted highlighted;
        PassedOver unread(QStringLiteral("읽지 못한 객체 %1개"));
        for (;;) {
            host::BringHostToFront();
            const cad::EntityPtr picked = PickOne(NextSourcePrompt);
            if (!picked) break;
            try {
                // Reading the kind can throw, and that is caught below. Readable picks that are
                // not texts are skipped without a message.
                if (KindOf(picked).contains(QLatin1String("TEXT"))) {
                    highlighted.Add(picked);
                    sources.picked.push_back(picked);
                }
            } catch (const cad::Error&) {
                // An object that cannot be read is passed over like any other non-text, but
                // the user hears of it once the picks end.
                unread.note(std::current_exception());
            }
        }
        // Failures are reported after the loop. The highlights are removed when `highlighted`
        // leaves scope at the return.
        unread.tell();
        return true;
    }
    const cad::SelectionSetPtr set = host::SelectTextsOnScreen();
    if (set->Count() < 1) return false;
    // The group keeps its texts where the set held them, through the set's deletion and the
    // targets' pick into the same name.
    sources.ordered = OrderedGroup(set, ReadingDirection(Opt원본세로->isChecked()), host::OrderVariant::Exchange);
    sources.byPosition = true;
    // Deleting the set frees its name for the targets' pick. The ordered group still holds the
    // texts.
    set->Delete();
    return true;
}

void Frm글자내용복사::CopyToPickedTargets(const Sources& sources) {
    std::size_t next = 0;
    PassedOver unread(QStringLiteral("읽지 못한 객체 %1개"));
    PassedOver refused(QStringLiteral("내용을 바꾸지 못한 글자 %1개"));
    for (;;) {
        host::BringHostToFront();
        const cad::EntityPtr target = PickOne(NextTargetPrompt);
        if (!target) break;
        try {
            // A non-text target is skipped without advancing `next`, so it does not use up a
            // source.
            if (!KindOf(target).contains(QLatin1String("TEXT"))) continue;
        } catch (const cad::Error&) {
            unread.note(std::current_exception());
            continue;
        }
        // A target picked after the sources have run out stays as it is.
        if (next < sources.size()) {
            try {
                host::SetTextStringOf(target, Copied(host::TextStringOf(sources[next])));
                target->Update();
            } catch (const cad::Error&) {
                // A source erased meanwhile, or a target the host refuses: this pair is skipped,
                // and the user hears of it once the picks end.
                refused.note(std::current_exception());
            }
        }
        // `next` advances for every text target, refused ones included, so one failure does not
        // shift the later pairs. For example, with 3 sources and 5 text targets, targets 1–3
        // receive sources 1–3 and targets 4–5 stay unchanged.
        ++next;
    }
    unread.tell();
    refused.tell();
}

void Frm글자내용복사::CopyToTargetsByPosition(const Sources& sources) {
    const cad::SelectionSetPtr set = host::SelectTextsOnScreen();
    if (set->Count() < 1) return;
    // Sources picked by the same window are not read again for their places.
    const OrderedGroup targets(set, ReadingDirection(Opt대상세로->isChecked()), host::OrderVariant::Exchange,
                               sources.ordered);
    // Extra texts on either side stay unchanged. For example, with 4 sources and 6 targets, only
    // the first 4 targets in reading order are rewritten.
    const std::size_t pairs = std::min(sources.size(), targets.size());
    if (pairs < 1) return;
    forms::ProgressStrip strip(static_cast<int>(pairs));
    // The window is hidden while the run goes on, so its box cannot change: read once.
    const bool afterEquals = Chk등호->isChecked();
    // Reading order lands anywhere in memory at each turn: the texts of a pair some turns on
    // are asked for now.
    for (std::size_t k = 0; k < pairs; ++k) {
        // Only position-ordered sources have a group to ask ahead in. One-by-one sources are a
        // plain list.
        if (sources.byPosition) sources.ordered.askAhead(k);
        targets.askAhead(k);
        strip.Step();
        // The source is read on each turn, and its contents are written to the target of the same
        // reading-order place.
        const QString content = host::TextStringOf(sources[k]);
        host::SetTextStringOf(targets[k], afterEquals ? ValueAfterEquals(content) : content);
        targets[k]->Update();
    }
}

}  // namespace text
