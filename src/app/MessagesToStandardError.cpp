#include "app/MessagesToStandardError.h"

#include <QTextStream>

namespace app {

namespace {

void writeLine(const QString& title, const QString& text) {
    QTextStream err(stderr);
    err << "tolvane: ";
    if (!title.isEmpty()) err << title << ": ";
    err << QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) << "\n";
}

}  // namespace

ui::Answer MessagesToStandardError::showMessage(const ui::MessageBoxRequest& request) {
    ++count_;
    writeLine(request.title, request.text);
    switch (request.buttons) {
    case ui::Buttons::OK: return ui::Answer::OK;
    case ui::Buttons::OKCancel: return ui::Answer::Cancel;
    case ui::Buttons::YesNo: return ui::Answer::No;
    case ui::Buttons::YesNoCancel: return ui::Answer::Cancel;
    }
    return ui::Answer::Cancel;
}

std::optional<QString> MessagesToStandardError::showInput(const ui::InputBoxRequest& request) {
    ++count_;
    writeLine(request.title, request.prompt);
    return std::nullopt;
}

std::optional<QString> MessagesToStandardError::showFile(ui::FileDialogKind kind, const ui::FileDialogRequest& request) {
    ++count_;
    writeLine(request.title, kind == ui::FileDialogKind::Open ? QStringLiteral("a file to open was asked for")
                                                              : QStringLiteral("a file to save was asked for"));
    return std::nullopt;
}

}  // namespace app
