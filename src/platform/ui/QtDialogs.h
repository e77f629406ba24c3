#pragma once

#include "platform/ui/Dialogs.h"

namespace ui {

// The program's dialogs: QMessageBox, QInputDialog and QFileDialog, modal to the
// application. On a display nobody can answer (the offscreen platform of the tests) every
// call throws std::logic_error instead of waiting forever: a test must install a recorder.
class QtDialogs : public Dialogs {
public:
    Answer showMessage(const MessageBoxRequest& request) override;
    std::optional<QString> showInput(const InputBoxRequest& request) override;
    std::optional<QString> showFile(FileDialogKind kind, const FileDialogRequest& request) override;
};

}  // namespace ui
