#pragma once

// The frame every selection-based tool action runs in. A tool supplies its input check, its
// selection and its step per selected object; the frame does the rest, once for all tools:
//
//   check inputs (an input-error box stops the action before anything else)
//   Timer1 off, host to the front twice, AcadDoc read again, the tool window hidden,
//   object snaps suspended where the tool picks points or draws,
//   select, then per object: progress strip, step, Update,
//   finish (results to the message line and the like),
//   clean-up: the action's selection sets deleted, strip hidden, snaps restored, Timer1 on.
//
// The clean-up also runs after any failure, which then ends the action with one line on the
// palette's message line (a cancelled pick ends it quietly).

#include "host/SelectionHelpers.h"
#include "platform/cad/Document.h"
#include "platform/cad/Entity.h"
#include "platform/cad/SelectionSet.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace forms {

class ToolForm;

struct ActionOptions {
    bool switchesTimer = true;
    int hostToFront = 2;
    bool rereadsDocument = true;
    bool hidesWindow = true;
    bool suspendsSnaps = false;
    // Update each object after its step.
    bool updatesEach = true;
    // Sets the action owns: deleted (if they exist) at the end and after a failure.
    QStringList selectionSets{host::ScratchSetName};
};

class ActionFrame {
public:
    explicit ActionFrame(ToolForm* form, ActionOptions options = {});
    virtual ~ActionFrame();
    ActionFrame(const ActionFrame&) = delete;
    ActionFrame& operator=(const ActionFrame&) = delete;

    // Runs the action; true when it ran to its end, false when its inputs were refused or it
    // failed (the failure has then been reported and cleaned up). Nothing escapes.
    bool Run();

protected:
    // Shows the tool's input-error box and returns false to stop before anything happens.
    virtual bool CheckInputs() { return true; }
    // Fills a selection set (through the shared selection helpers or a set of the tool's
    // own, named in the options) and returns it; nullptr when there is nothing to loop over.
    virtual cad::SelectionSetPtr Select() = 0;
    // Acts on one selected object.
    virtual void Step(const cad::EntityPtr& entity) = 0;
    // After the loop, before the clean-up.
    virtual void Finish() {}

    ToolForm* Form() const { return form_; }
    const ActionOptions& Options() const { return options_; }
    // The drawing the action works on (AcadDoc as the frame read it).
    cad::Document& Drawing() const;

private:
    void CleanUp() noexcept;

    ToolForm* form_;
    ActionOptions options_;
    struct Running;
    Running* running_ = nullptr;
};

// The frame with the tool's parts given as functions instead of a subclass.
struct SelectionAction {
    std::function<bool()> check;
    std::function<cad::SelectionSetPtr()> select;
    std::function<void(const cad::EntityPtr&)> step;
    std::function<void()> finish;
    ActionOptions options;
};

bool RunSelectionAction(ToolForm* form, SelectionAction action);

}  // namespace forms
