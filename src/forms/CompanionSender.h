#pragma once

// The frame of the tools that hand their work to the companion LISP: check the inputs,
// switch Timer1 off where the tool does, load the companion first where the tool does, bring
// the host to the front twice and read AcadDoc again, write the tool's variables, send the
// call, hide the window, switch Timer1 on again. Object snaps are suspended around the call
// where the tool asks for it: before anything else (the revision cloud) or after AcadDoc was
// read again (the earth-retaining works runs).
//
// After a failure the snaps are restored, Timer1 is on again and the user is told in one
// line, as in every action.

#include <QString>

#include <optional>

namespace forms {

class ToolForm;

enum class SnapTiming { None, BeforeAll, AfterReread };

struct CompanionSendOptions {
    // Timer1 off during the call (most tools leave it running).
    bool switchesTimer = false;
    // The tool calls EnsureCompanionLoaded itself before writing its variables.
    bool loadsFirst = false;
    SnapTiming snaps = SnapTiming::None;
};

class CompanionSender {
public:
    CompanionSender(ToolForm* form, QString call, CompanionSendOptions options = {});
    virtual ~CompanionSender();
    CompanionSender(const CompanionSender&) = delete;
    CompanionSender& operator=(const CompanionSender&) = delete;

    // True when the call was sent.
    bool Run();

protected:
    // Shows the tool's input-error box and returns false to stop before anything happens.
    virtual bool CheckInputs() { return true; }
    // Writes the call's parameters (SetHostVariable), in the tool's order.
    virtual void WriteVariables() {}

    ToolForm* Form() const { return form_; }
    const QString& Call() const { return call_; }

private:
    ToolForm* form_;
    QString call_;
    CompanionSendOptions options_;
};

// The number of piles used for the pile call: the box must hold one number as a whole, of
// which the whole part (rounded down) is sent. Any other text is refused with the input-error
// box "사용본수 입력오류" before anything runs; nullopt then.
std::optional<double> ReadPileCount(const QString& text);

}  // namespace forms
