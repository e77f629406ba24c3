#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <stdexcept>

namespace ui {
namespace {

// A modal box on a display that nobody looks at would wait for ever.
void requireSomeoneToAnswer(const QString& what) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
        QGuiApplication::platformName() == QLatin1String("minimal")) {
        throw std::logic_error(("a " + what +
                                " was shown with nobody to answer it; "
                                "install a ui::DialogRecorder")
                                   .toStdString());
    }
}

QString shownTitle(const QString& title) { return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title; }

QWidget* owner() { return QApplication::activeWindow(); }

}  // namespace

Answer QtDialogs::showMessage(const MessageBoxRequest& request) {
    requireSomeoneToAnswer(QStringLiteral("message box \"%1\"").arg(request.text));
    QMessageBox box(owner());
    box.setWindowTitle(shownTitle(request.title));
    box.setText(request.text);
    switch (request.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    }
    switch (request.buttons) {
    case Buttons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    if (request.modality == Modality::System) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    const int pressed = box.exec();
    switch (pressed) {
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::OK;
    default:
        // Closed by the window's close box: what Escape gives.
        if (request.buttons == Buttons::OKCancel || request.buttons == Buttons::YesNoCancel) return Answer::Cancel;
        if (request.buttons == Buttons::YesNo) return Answer::No;
        return Answer::OK;
    }
}

std::optional<QString> QtDialogs::showInput(const InputBoxRequest& request) {
    requireSomeoneToAnswer(QStringLiteral("input box \"%1\"").arg(request.prompt));
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), shownTitle(request.title), request.prompt, QLineEdit::Normal,
                                               request.defaultText, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::showFile(FileDialogKind kind, const FileDialogRequest& request) {
    requireSomeoneToAnswer(QStringLiteral("file dialog"));
    QFileDialog dialog(owner(), request.title, request.initialDir);
    dialog.setNameFilters(nameFilters(request.filter));
    if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The tools ask no overwrite question of their own; the dialog's own question
        // keeps a mis-click from replacing a file that is worth keeping.
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        // Any name may be typed: the caller asks again until the file exists.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace ui
