#include "files/FileFormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace files {

namespace {

template <class W>
W* Named(W* widget, const QString& name, const QRectF& place) {
    widget->setObjectName(name);
    forms::ToolForm::Place(widget, place);
    return widget;
}

class FocusOutWatcher : public QObject {
public:
    FocusOutWatcher(QObject* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) forms::RunGuarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

}  // namespace

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QGroupBox(caption, parent), name, place);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QLabel(caption, parent), name, place);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place) {
    return Named(new QLineEdit(text, parent), name, place);
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRectF& place, bool ticked) {
    auto* box = Named(new QCheckBox(caption, parent), name, place);
    box->setChecked(ticked);
    return box;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                         bool chosen) {
    auto* option = Named(new QRadioButton(caption, parent), name, place);
    option->setChecked(chosen);
    return option;
}

QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QRectF& place) {
    auto* box = Named(new QComboBox(parent), name, place);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick) {
    auto* button = Named(new QPushButton(caption, parent), name, place);
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(onClick)] { forms::RunGuarded(handler); });
    return button;
}

void OnFocusOut(QWidget* control, std::function<void()> onFocusOut) {
    control->installEventFilter(new FocusOutWatcher(control, std::move(onFocusOut)));
}

void OnChange(QLineEdit* box, std::function<void()> onChange) {
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [handler = std::move(onChange)] { forms::RunGuarded(handler); });
}

void OnChange(QCheckBox* box, std::function<void()> onChange) {
    QObject::connect(box, &QCheckBox::toggled, box, [handler = std::move(onChange)] { forms::RunGuarded(handler); });
}

void OnChosen(QRadioButton* option, std::function<void()> onChosen) {
    QObject::connect(option, &QRadioButton::toggled, option, [handler = std::move(onChosen)](bool on) {
        if (on) forms::RunGuarded(handler);
    });
}

}  // namespace files
