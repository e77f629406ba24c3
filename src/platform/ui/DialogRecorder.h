#pragma once

#include "platform/ui/Dialogs.h"

#include <deque>
#include <vector>

namespace ui {

// The test stand-in for the dialog service: records every box and answers it at once from
// queues that the test fills beforehand. An empty queue gives the box's first button (OK or
// Yes, what Enter would press) for message boxes, and "cancelled" for input boxes and file
// dialogs, so an unexpected dialog cannot loop forever.
class DialogRecorder : public Dialogs {
public:
    struct FileDialogRecord {
        FileDialogKind kind;
        FileDialogRequest request;
        bool operator==(const FileDialogRecord&) const = default;
    };

    void queueAnswer(Answer answer) { answers_.push_back(answer); }
    void queueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
    // A path as the user would type or pick it; nullopt = Cancel.
    void queueFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

    const std::vector<MessageBoxRequest>& messages() const { return messages_; }
    const std::vector<InputBoxRequest>& inputBoxes() const { return inputBoxes_; }
    const std::vector<FileDialogRecord>& fileDialogs() const { return fileDialogs_; }
    // Answers still queued (a test can check that every one was used).
    std::size_t pendingAnswers() const { return answers_.size() + inputs_.size() + files_.size(); }
    void clear();

    Answer showMessage(const MessageBoxRequest& request) override;
    std::optional<QString> showInput(const InputBoxRequest& request) override;
    std::optional<QString> showFile(FileDialogKind kind, const FileDialogRequest& request) override;

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> files_;
    std::vector<MessageBoxRequest> messages_;
    std::vector<InputBoxRequest> inputBoxes_;
    std::vector<FileDialogRecord> fileDialogs_;
};

}  // namespace ui
