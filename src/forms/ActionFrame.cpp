/*
 * Runs a selection-based tool action in a fixed order: input check, setup of the palette, the host
 * and the snaps, selection, a loop of progress step, tool step and Update per object, the tool's
 * finish, then clean-up. The state of one run lives in a Running on Run's stack. CleanUp reaches
 * it through running_, which is set only while Run is executing. FunctionAction lets
 * RunSelectionAction supply the tool's four parts as functions.
 */
#include "forms/ActionFrame.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"
#include "forms/ToolForm.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"

#include <memory>
#include <optional>

namespace forms {

// What the running action holds until its clean-up.
struct ActionFrame::Running {
    // Engaged only when the options ask for suspended snaps, so restoring and resetting it do
    // nothing otherwise.
    std::optional<SnapGuard> snaps;
    std::unique_ptr<ProgressStrip> strip;
    bool timerSwitchedOff = false;
};

ActionFrame::ActionFrame(ToolForm* form, ActionOptions options) : form_(form), options_(std::move(options)) {}

ActionFrame::~ActionFrame() = default;

cad::Document& ActionFrame::Drawing() const { return host::Doc(); }

bool ActionFrame::Run() {
    Running running;
    running_ = &running;
    try {
        if (!CheckInputs()) {
            // A refused input returns before any setup has run, so no clean-up is needed.
            running_ = nullptr;
            return false;
        }
        PaletteAccess* palette = Palette();
        if (options_.switchesTimer && palette != nullptr) {
            palette->SetTimer1Enabled(false);
            running.timerSwitchedOff = true;
        }
        for (int i = 0; i < options_.hostToFront; ++i) host::BringHostToFront();
        if (options_.rereadsDocument) host::RereadAcadDoc();
        if (options_.hidesWindow && form_ != nullptr) form_->hide();
        if (options_.suspendsSnaps) running.snaps.emplace(host::AcadDoc());

        // A null set or an empty one skips the loop, but Finish and the clean-up still run.
        if (cad::SelectionSetPtr set = Select()) {
            const int count = set->Count();
            if (count >= 1) {
                running.strip = std::make_unique<ProgressStrip>(count);
                // A copy of each member would take and give back a count of owners, whose
                // locked arithmetic waits for all the writes of the step before.
                cad::SelectionSet::Walk walk(*set);
                for (int i = 0; i < count; ++i) {
                    running.strip->Step();
                    const cad::EntityPtr& entity = walk.item(i);
                    Step(entity);
                    if (options_.updatesEach) entity->Update();
                }
            }
        }
        Finish();
        if (running.snaps) running.snaps->Restore();
        CleanUp(true);
        running_ = nullptr;
        return true;
    } catch (...) {
        // The failure line is made before the clean-up and the palette recovery run.
        const QString line = FailureLine(std::current_exception());
        CleanUp(false);
        running_ = nullptr;
        RecoverPalette();
        ReportFailure(line);
        return false;
    }
}

void ActionFrame::CleanUp(bool succeeded) noexcept {
    for (const QString& name : options_.selectionSets) {
        if (succeeded && options_.keptOnSuccess.contains(name)) continue;
        // Each deletion is tried on its own, so one failing set does not stop the others from
        // being deleted, and nothing escapes this noexcept function.
        try {
            host::DeleteSelectionSetIfExists(name);
        } catch (...) {}
    }
    if (running_ != nullptr) {
        running_->strip.reset();
        running_->snaps.reset();  // puts OSMODE back unless that was done already
    }
    if (PaletteAccess* palette = Palette()) {
        try {
            palette->SetProgressVisible(false);
            if (options_.switchesTimer) palette->SetTimer1Enabled(true);
        } catch (...) {}
    }
}

namespace {

class FunctionAction : public ActionFrame {
public:
    // The base is built first, from a copy of action.options, before action is moved into action_.
    FunctionAction(ToolForm* form, SelectionAction action)
        : ActionFrame(form, action.options), action_(std::move(action)) {}

protected:
    // A part left empty is skipped: a missing check passes, a missing select gives nothing to loop
    // over, and a missing step or finish does nothing.
    bool CheckInputs() override { return !action_.check || action_.check(); }
    cad::SelectionSetPtr Select() override { return action_.select ? action_.select() : nullptr; }
    void Step(const cad::EntityPtr& entity) override {
        if (action_.step) action_.step(entity);
    }
    void Finish() override {
        if (action_.finish) action_.finish();
    }

private:
    SelectionAction action_;
};

}  // namespace

bool RunSelectionAction(ToolForm* form, SelectionAction action) {
    FunctionAction frame(form, std::move(action));
    return frame.Run();
}

}  // namespace forms
