#pragma once

// Building the controls of the drawing-file windows: each control named by its design name
// (its objectName) and placed in twips within its parent.

#include <QRectF>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace files {

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place);
QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                     bool ticked = false);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                         bool chosen = false);
// A drop-down list whose text can also be set by the program (the current style).
QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QRectF& place);
// A button whose click runs `onClick` through the handler guard.
QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick);

// The handler runs (guarded) whenever `control` loses the keyboard focus.
void OnFocusOut(QWidget* control, std::function<void()> onFocusOut);
// The handler runs (guarded) whenever the value of the control changes, by the user or by
// the program, and only then.
void OnChange(QLineEdit* box, std::function<void()> onChange);
void OnChange(QCheckBox* box, std::function<void()> onChange);
// The handler runs (guarded) when the option becomes chosen.
void OnChosen(QRadioButton* option, std::function<void()> onChosen);

}  // namespace files
