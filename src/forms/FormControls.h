#pragma once

// Building the controls of the tool windows: each control named by its design name (its
// objectName) and placed in twips within its parent. Option buttons that share a parent form
// one group. Every handler hooked here runs through the handler guard: a failure is
// reported, never thrown.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace forms {

class ToolForm;

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
// Text boxes, and the boxes of editable lists, take texts of any length, as typed or as a
// settings file brings them, and give them back whole.
inline constexpr int UnlimitedTextLength = std::numeric_limits<int>::max();
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                         bool chosen = false);
QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                     bool ticked = false);
// An editable list that adds nothing typed into it; it starts with no entry chosen and an
// empty box.
QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place);
// A button whose click runs `onClick`.
QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick);

// Enter in the box runs `onEnter`.
void OnEnter(QLineEdit* box, std::function<void()> onEnter);
// Enter in the box runs the window's action, as its OK button does.
void EnterRunsAction(QLineEdit* box, ToolForm& form);
// The option becoming chosen (by a click or by the program) runs `onChosen`.
void OnChosen(QRadioButton* option, std::function<void()> onChosen);
// `control` losing / getting the keyboard focus runs the handler.
void OnFocusOut(QWidget* control, std::function<void()> onFocusOut);
void OnFocusIn(QWidget* control, std::function<void()> onFocusIn);

}  // namespace forms
