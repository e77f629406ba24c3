#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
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
    QMessageBox box(request.owner != nullptr ? request.owner : owner());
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
    // Qt's own dialog: its file list is the one whose patterns are set below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    // The dialog reads a filter's patterns out of its caption, and only where they are ASCII:
    // "재료표화일 (*.강재료)" would list nothing. The list takes each filter's own patterns
    // instead, once the dialog has set what it read.
    if (auto* files = dialog.findChild<QFileSystemModel*>(); files != nullptr && !filters.isEmpty()) {
        const QList<QStringList> patterns = filterPatterns(request.filter);
        const auto usePatterns = [files, filters, patterns](const QString& chosen) {
            const qsizetype i = filters.indexOf(chosen);
            if (i >= 0) files->setNameFilters(patterns[i]);
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, files, usePatterns);
        usePatterns(dialog.selectedNameFilter());
    }
    if (!request.defaultExt.isEmpty()) dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The tools ask no overwrite question of their own; the dialog's own question
        // keeps a mis-click from replacing a file that is worth keeping.
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        // Any name may be typed where the caller asks again until the file exists.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace ui
