#pragma once

// Building the controls of the rebar tool windows: each control named by its design name
// (its objectName), placed in twips within its parent, buttons run through the handler guard.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace rebar {

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place);
QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
// A button whose click runs `onClick` guarded: a failure is reported, never thrown.
QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick);

// Runs the handler (guarded) whenever `control` loses / gets the keyboard focus.
void OnFocusOut(QWidget* control, std::function<void()> onFocusOut);
void OnFocusIn(QWidget* control, std::function<void()> onFocusIn);

}  // namespace rebar
