/*
 * Builds and runs the filter windows. The constructors lay out the title, help panel, buttons and
 * optional input frame in twips. Cmd확인_Click hands a selection action to
 * forms::RunSelectionAction. Its select step picks through the subclass's Filter, and its finish
 * step calls UsePicked, deletes the scratch set and then calls AfterDelete. The window is unloaded
 * once the action returns.
 */
#include "filters/FilterForm.h"

#include "forms/ActionFrame.h"
#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/SelectionSets.h"

#include <QComboBox>
#include <QGroupBox>

namespace filters {

namespace {

constexpr double ButtonHeight = 375;
constexpr double ButtonWidth = 1095;
constexpr double Gap = 120;
constexpr double HelpLineHeight = 255;

}  // namespace

void OnNameChosen(QComboBox* list, std::function<void()> handler) {
    // The list is the connection's context, so the connection ends with the list; activated fires
    // only on the user's choices, not on programmatic changes.
    QObject::connect(list, &QComboBox::activated, list, [handler = std::move(handler)] { forms::RunGuarded(handler); });
}

// Ten lines give 10 × 255 + 150 = 2700 twips.
double HelpHeight(qsizetype lines) { return static_cast<double>(lines) * HelpLineHeight + 150; }

QStringList HandOverLines(int step, const QString& what) {
    return {QString::number(step) + QStringLiteral(". Move, Erase, Copy 등"), QStringLiteral("원하는 명령 실행뒤에 "),
            QStringLiteral("'Select Object : ' 에서"), QStringLiteral("'P' 라고 입력하면 이전"),
            QStringLiteral("선택되어진 ") + what + QStringLiteral("만 선택됨")};
}

FilterForm::FilterForm(const QString& formName, const QString& reversedTitle) : forms::ToolForm(formName) {
    setCaption(QString());
    // The height 4000 holds only until a Build method sets the real one.
    setGeometryTwips({0, 0, FormWidth, 4000});
    MakeTitleStrip(reversedTitle);
}

void FilterForm::BuildHelpFirst(const QStringList& helpLines, double helpHeight) {
    MakePic도움말({ContentLeft, 60, ContentWidth, helpHeight}, helpLines);
    // The buttons sit one Gap below the panel, which starts at 60. Cancel is right-aligned at 360
    // + 2760 − 1095 = 2025.
    const double buttonsTop = 60 + helpHeight + Gap;
    MakeCmd확인(QStringLiteral("확인"), {ContentLeft, buttonsTop, ButtonWidth, ButtonHeight});
    MakeCmd취소({ContentLeft + ContentWidth - ButtonWidth, buttonsTop, ButtonWidth, ButtonHeight});
    // 200 twips below the buttons close the window.
    setHeight(buttonsTop + ButtonHeight + 200);
}

QGroupBox* FilterForm::BuildInputFirst(const QString& frameName, const QString& frameCaption, double frameHeight,
                                       const QStringList& helpLines, double helpHeight) {
    QGroupBox* frame = forms::MakeFrame(this, frameName, frameCaption, {ContentLeft, 60, ContentWidth, frameHeight});
    const double buttonsTop = 60 + frameHeight + Gap;
    MakeCmd확인(QStringLiteral("확인"), {ContentLeft, buttonsTop, ButtonWidth, ButtonHeight});
    MakeCmd취소({ContentLeft + ContentWidth - ButtonWidth, buttonsTop, ButtonWidth, ButtonHeight});
    const double helpTop = buttonsTop + ButtonHeight + Gap;
    MakePic도움말({ContentLeft, helpTop, ContentWidth, helpHeight}, helpLines);
    setHeight(helpTop + helpHeight + 200);
    return frame;
}

cad::SelectionSetPtr FilterForm::Pick() {
    const FilterPairs filter = Filter();
    return host::SelectOnScreenInto(host::ScratchSetName, filter.codes, filter.values);
}

void FilterForm::UsePicked(cad::Document&, cad::SelectionSet&) {}

void FilterForm::Cmd확인_Click() {
    if (!ReadyToRun()) return;
    cad::SelectionSetPtr picked;
    forms::SelectionAction action;
    action.options.updatesEach = false;
    // The select step returns an empty set so the frame does nothing per object; the picked set is
    // kept in `picked` for the finish step.
    action.select = [this, &picked] {
        picked = Pick();
        // Nothing is done per object: the set is only handed over.
        return cad::SelectionSetPtr();
    };
    action.finish = [this, &picked] {
        cad::Document& doc = host::Doc();
        // UsePicked runs while the set still exists; the set is deleted by name right after.
        UsePicked(doc, *picked);
        doc.SelectionSets()->Item(host::ScratchSetName)->Delete();
        AfterDelete();
    };
    // The frame's clean-up deletes "TEMP" where a failure left it and switches the timer on.
    forms::RunSelectionAction(this, std::move(action));
    Unload();
}

TypeFilterForm::TypeFilterForm(const QString& formName, const QString& reversedTitle, const QString& entityType,
                               const QString& what, const QStringList& intro)
    : FilterForm(formName, reversedTitle), entityType_(entityType) {
    // Help order: the title line, the intro lines, the usage heading, steps 1 to 3, then the
    // hand-over as step 4.
    QStringList help{QStringLiteral("도움말")};
    help << intro << QStringLiteral("사용법") << QStringLiteral("1. 확인버튼 클릭")
         << QStringLiteral("2. 캐드화면내에서 범위선택") << QStringLiteral("3. ") + what + QStringLiteral("만 선택됨")
         << HandOverLines(4, what);
    BuildHelpFirst(help, HelpHeight(help.size()));
}

// Built afresh from the stored type on each call.
FilterPairs TypeFilterForm::Filter() const { return EntityTypeFilter(entityType_); }

}  // namespace filters
