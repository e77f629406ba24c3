#pragma once

// Building the controls of the civil tool windows: each control named by its design name
// (its objectName) and placed in twips within its parent.

#include <QRectF>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace civil {

QGroupBox* CivilFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLabel* CivilLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QLineEdit* CivilTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place);
QRadioButton* CivilOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
QCheckBox* CivilCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place);
// A list the user may also type into.
QComboBox* CivilCombo(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place);

// The host's window to the front, twice, as the tools do after their work.
void HostToFrontTwice();

}  // namespace civil
