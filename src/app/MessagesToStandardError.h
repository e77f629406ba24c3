#pragma once

#include "platform/ui/Dialogs.h"

namespace app {

// The dialogs of a run nobody watches (a screenshot run), where a message box would wait for
// ever: every message, question and file dialog is written to standard error and answered
// as by a user who is not there (OK to a note, Cancel or No to a question, no text, no file).
class MessagesToStandardError : public ui::Dialogs {
public:
    ui::Answer showMessage(const ui::MessageBoxRequest& request) override;
    std::optional<QString> showInput(const ui::InputBoxRequest& request) override;
    std::optional<QString> showFile(ui::FileDialogKind kind, const ui::FileDialogRequest& request) override;

    // How many dialogs were asked for.
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace app
