/*
 * Builds the controls of the civil tool windows. Each factory creates a Qt widget under the given
 * parent, sets its design name and its place in twips through one shared helper, and returns the
 * widget in its own type, ready to be stored or configured further.
 */
#include "civil/CivilControls.h"

#include "forms/ToolForm.h"
#include "host/HostLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace civil {

namespace {

template <class W>
W* Named(W* widget, const QString& name, const QRectF& place) {
    // The name is set first, then ToolForm::Place positions the widget, and the same pointer comes
    // back with its type kept.
    widget->setObjectName(name);
    forms::ToolForm::Place(widget, place);
    return widget;
}

}  // namespace

QGroupBox* CivilFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QGroupBox(caption, parent), name, place);
}

QLabel* CivilLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QLabel(caption, parent), name, place);
}

QLineEdit* CivilTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place) {
    return Named(new QLineEdit(text, parent), name, place);
}

QRadioButton* CivilOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QRadioButton(caption, parent), name, place);
}

QCheckBox* CivilCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QCheckBox(caption, parent), name, place);
}

QComboBox* CivilCombo(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place) {
    auto* box = Named(new QComboBox(parent), name, place);
    // The user may type into the list, but NoInsert keeps typed text out of its items.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    return box;
}

void HostToFrontTwice() {
    // Two calls in a row to the host link.
    host::BringHostToFront();
    host::BringHostToFront();
}

}  // namespace civil
