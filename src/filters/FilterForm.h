#pragma once

// The selection-filter windows. Each lets the user pick objects on screen through a DXF
// filter and deletes the scratch set at once, so that the picked objects become the host's
// previous selection for the next command (answered with "P" at its object prompt).
//
// The base holds the shared action; a window supplies only its filter, its inputs and, for
// the text window, what it does with the picked set:
//
//   timer off, host to the front twice, AcadDoc read again, the window hidden,
//   a stale "TEMP" deleted (only this step ignores errors), "TEMP" added and filled on
//   screen through the filter, the window's own use of the set, "TEMP" deleted,
//   timer on, the window unloaded.
//
// Every failure after the stale set is gone (a cancelled pick, a refusal of the host) ends
// the same way: "TEMP" deleted, timer on, window unloaded; only a cancelled pick goes
// unreported.

#include "filters/FilterPairs.h"
#include "forms/ToolForm.h"

#include "platform/cad/Document.h"
#include "platform/cad/SelectionSet.h"

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;

namespace filters {

// Width of the filter and layer windows in twips, and the left edge and width of their content.
inline constexpr double FormWidth = 3240;
inline constexpr double ContentLeft = 360;
inline constexpr double ContentWidth = 2760;

class FilterForm : public forms::ToolForm {
public:
    void Cmd확인_Click() final;

    // The window's filter as its inputs stand now.
    virtual FilterPairs Filter() const = 0;

protected:
    FilterForm(const QString& formName, const QString& reversedTitle);

    // The layout of the windows without input: the help panel on top, the buttons below it.
    void BuildHelpFirst(const QStringList& helpLines, double helpHeight);
    // The layout of the windows with input: the input frame on top, the buttons below it and
    // the help panel below the buttons. Returns the frame, for the inputs.
    QGroupBox* BuildInputFirst(const QString& frameName, const QString& frameCaption, double frameHeight,
                               const QStringList& helpLines, double helpHeight);

    // False: the action does nothing at all (the window stays as it is).
    virtual bool ReadyToRun() const { return true; }
    // Deletes a stale "TEMP", adds it afresh and lets the user pick into it through Filter().
    virtual cad::SelectionSetPtr Pick();
    // What the window does with the picked set before it is deleted.
    virtual void UsePicked(cad::Document& doc, cad::SelectionSet& set);
    // After the set is deleted, before the timer comes back on.
    virtual void AfterDelete() {}
};

// The help lines every filter window ends with: the hand-over as the previous selection;
// `what` names the picked objects ("글자", "점" ...) and `step` is the step's number.
QStringList HandOverLines(int step, const QString& what);

}  // namespace filters

namespace filters {

// The five windows without input that pick one entity type; they always show their help.
class TypeFilterForm : public FilterForm {
public:
    FilterPairs Filter() const override;

protected:
    // `what` names the objects in the help ("점"), `intro` are the help lines on the use.
    TypeFilterForm(const QString& formName, const QString& reversedTitle, const QString& entityType,
                   const QString& what, const QStringList& intro);

private:
    QString entityType_;
};

// Runs `handler` (guarded) whenever the user chooses an entry of the list.
void OnNameChosen(QComboBox* list, std::function<void()> handler);

// The height of a help panel of that many lines.
double HelpHeight(qsizetype lines);

}  // namespace filters
