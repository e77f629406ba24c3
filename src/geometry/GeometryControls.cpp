#include "geometry/GeometryControls.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace geometry {

namespace {

template <class Control>
Control* named(Control* control, const QString& name, const QRectF& place) {
    control->setObjectName(name);
    forms::ToolForm::Place(control, place);
    return control;
}

}  // namespace

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return named(new QGroupBox(caption, parent), name, place);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return named(new QLabel(caption, parent), name, place);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place) {
    return named(new QLineEdit(text, parent), name, place);
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                         bool chosen) {
    auto* option = named(new QRadioButton(caption, parent), name, place);
    option->setChecked(chosen);
    return option;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place, bool ticked) {
    auto* check = named(new QCheckBox(caption, parent), name, place);
    check->setChecked(ticked);
    return check;
}

QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place) {
    auto* box = named(new QComboBox(parent), name, place);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    return box;
}

QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick) {
    auto* button = named(new QPushButton(caption, parent), name, place);
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(onClick)] { forms::RunGuarded(handler); });
    return button;
}

void OnEnter(QLineEdit* box, std::function<void(int)> onKeyPress) {
    QObject::connect(box, &QLineEdit::returnPressed, box,
                     [handler = std::move(onKeyPress)] { forms::RunGuarded([&] { handler(13); }); });
}

void OnChosen(QRadioButton* option, std::function<void()> onChosen) {
    QObject::connect(option, &QRadioButton::toggled, option, [handler = std::move(onChosen)](bool chosen) {
        if (chosen) forms::RunGuarded(handler);
    });
}

}  // namespace geometry
