#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Message boxes, input boxes and file dialogs go through one service, so the program shows
// real modal boxes and tests answer them from a script without a modal loop.
namespace ui {

enum class Icon { None, Critical, Information, Warning };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel };
// Both block the caller; system-modal boxes also stay in front of other programs.
enum class Modality { Application, System };
enum class Answer { OK, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text{};
    QString title{};  // empty: the box shows the application's title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    Modality modality = Modality::Application;
    // The window the box belongs to and opens over; nullptr: the active window.
    QWidget* owner = nullptr;
    bool operator==(const MessageBoxRequest&) const = default;
};

struct InputBoxRequest {
    QString prompt{};
    QString title{};
    QString defaultText{};
    bool operator==(const InputBoxRequest&) const = default;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    QString title{};
    // Description and pattern pairs joined by vertical bars:
    // "Tables (*.tbl)|*.tbl|All (*.*)|*.*"; a pattern may list several, separated by ";".
    QString filter{};
    // Appended (after a dot) to a chosen name that has no extension.
    QString defaultExt{};
    QString fileName{};  // proposed name or path
    QString initialDir{};
    // Open only: a name that is no existing file is refused in the dialog, which stays open
    // for another; otherwise any name is returned and the caller asks again.
    bool mustExist = false;
    bool operator==(const FileDialogRequest&) const = default;
};

// The service. Answers come back as they are; the free functions below add what every
// caller needs (the default extension), so implementations stay plain.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer showMessage(const MessageBoxRequest& request) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> showInput(const InputBoxRequest& request) = 0;
    // The chosen full path; nullopt when cancelled.
    virtual std::optional<QString> showFile(FileDialogKind kind, const FileDialogRequest& request) = 0;
};

// The service in use: the one installed, else the program's own (QtDialogs).
Dialogs& dialogs();
// Not owned; nullptr goes back to the program's own. Returns the one installed before.
Dialogs* setDialogs(Dialogs* service);

class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& service);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

// Shows a message box and returns the button pressed (OK for a box with OK only).
Answer MsgBox(const MessageBoxRequest& request);
// The text typed; "" when cancelled, as the tools expect of an input box.
QString InputBox(const InputBoxRequest& request);
// The chosen path with the default extension added where the name has none; nullopt when
// cancelled.
std::optional<QString> ShowOpen(const FileDialogRequest& request);
std::optional<QString> ShowSave(const FileDialogRequest& request);

// "desc|pattern|desc|pattern" as the name filters of a file dialog ("desc (pattern)", with
// ";" between patterns turned into blanks). A description that already shows its pattern
// in parentheses is used as it stands.
QStringList nameFilters(const QString& filter);
// The patterns of each of those name filters, in the same order ("*.tbl" and the like).
QList<QStringList> filterPatterns(const QString& filter);
// `path` with "." + extension appended when its file name has no extension.
QString withDefaultExtension(const QString& path, const QString& extension);

}  // namespace ui
