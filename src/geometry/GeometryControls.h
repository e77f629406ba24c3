#pragma once

// Building the controls of the geometry tool windows: each control named by its design name (its
// objectName) and placed in twips within its parent. Option buttons that share a parent form
// one group.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace geometry {

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place);
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                         bool chosen = false);
QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                     bool ticked = false);
QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place);
// A button inside a frame; its click runs `onClick` through the handler guard.
QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick);

// Key code 13 (Enter) in the box runs `onKeyPress(13)` through the handler guard.
void OnEnter(QLineEdit* box, std::function<void(int)> onKeyPress);
// The option becoming chosen (by a click or by the program) runs `onChosen` through the
// handler guard.
void OnChosen(QRadioButton* option, std::function<void()> onChosen);

}  // namespace geometry
