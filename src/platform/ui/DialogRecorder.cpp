#include "platform/ui/DialogRecorder.h"

namespace ui {

void DialogRecorder::clear() {
    answers_.clear();
    inputs_.clear();
    files_.clear();
    messages_.clear();
    inputBoxes_.clear();
    fileDialogs_.clear();
}

Answer DialogRecorder::showMessage(const MessageBoxRequest& request) {
    messages_.push_back(request);
    if (answers_.empty()) return request.buttons == Buttons::YesNo ? Answer::Yes : Answer::OK;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> DialogRecorder::showInput(const InputBoxRequest& request) {
    inputBoxes_.push_back(request);
    if (inputs_.empty()) return std::nullopt;
    std::optional<QString> text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

std::optional<QString> DialogRecorder::showFile(FileDialogKind kind, const FileDialogRequest& request) {
    fileDialogs_.push_back({kind, request});
    if (files_.empty()) return std::nullopt;
    std::optional<QString> path = std::move(files_.front());
    files_.pop_front();
    return path;
}

}  // namespace ui
