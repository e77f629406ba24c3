/*
 * Each show call first appends its request to a log, then answers from the matching queue, falling
 * back to a default when that queue is empty. clear empties the queues and the logs alike.
 */
#include "platform/ui/DialogRecorder.h"

namespace ui {

namespace {

// Moves the QString out rather than the optional: GCC's optimiser takes a moved optional's
// string for uninitialised.
std::optional<QString> takeFront(std::deque<std::optional<QString>>& queue) {
    const bool given = queue.front().has_value();
    // A queued nullopt comes back as nullopt, which is a scripted Cancel.
    QString text = given ? std::move(*queue.front()) : QString();
    queue.pop_front();
    if (!given) return std::nullopt;
    return text;
}

}  // namespace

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
    if (answers_.empty())
        return request.buttons == Buttons::YesNo || request.buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::OK;
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> DialogRecorder::showInput(const InputBoxRequest& request) {
    inputBoxes_.push_back(request);
    if (inputs_.empty()) return std::nullopt;
    return takeFront(inputs_);
}

std::optional<QString> DialogRecorder::showFile(FileDialogKind kind, const FileDialogRequest& request) {
    fileDialogs_.push_back({kind, request});
    // File answers are returned as queued; the default extension is added by ShowOpen and
    // ShowSave, not here.
    if (files_.empty()) return std::nullopt;
    return takeFront(files_);
}

}  // namespace ui
