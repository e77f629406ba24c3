/*
 * Creates the rebar windows' Qt controls as children of a parent, each given its design name as
 * objectName and placed from a twips rectangle through ToolForm::Place. Button clicks and focus
 * handlers run their callbacks through forms::RunGuarded. Focus handlers are attached by a watcher
 * object that the control owns as its child, so the watcher is destroyed along with its control.
 */
#include "rebar/FormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForm.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rebar {

namespace {

template <class W>
W* Named(W* widget, const QString& name, const QRectF& place) {
    // The name is set before the control is placed.
    widget->setObjectName(name);
    forms::ToolForm::Place(widget, place);
    return widget;
}

// Watches one control for one kind of focus event; lives as the control's child.
class FocusWatcher : public QObject {
public:
    // Parenting to the control hands it ownership of the watcher.
    FocusWatcher(QObject* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), type_(type), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is never swallowed: the base filter's answer passes it on, so the control
        // still gets its focus change.
        if (event->type() == type_) forms::RunGuarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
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

QComboBox* MakeComboBox(QWidget* parent, const QString& name, const QStringList& items, const QRectF& place) {
    auto* box = Named(new QComboBox(parent), name, place);
    // Editable with NoInsert: typed text is kept as the edit text but never added to the items.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // No current item and an empty edit text, so the box starts blank instead of showing the first
    // item.
    box->setCurrentIndex(-1);
    box->setEditText({});
    return box;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return Named(new QRadioButton(caption, parent), name, place);
}

QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick) {
    auto* button = Named(new QPushButton(caption, parent), name, place);
    // The button is the connection's context, so the connection goes when the button is destroyed;
    // the handler is moved into the lambda.
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(onClick)] { forms::RunGuarded(handler); });
    return button;
}

void OnFocusOut(QWidget* control, std::function<void()> onFocusOut) {
    // Each call installs a further watcher, so handlers on one control add up.
    control->installEventFilter(new FocusWatcher(control, QEvent::FocusOut, std::move(onFocusOut)));
}

void OnFocusIn(QWidget* control, std::function<void()> onFocusIn) {
    control->installEventFilter(new FocusWatcher(control, QEvent::FocusIn, std::move(onFocusIn)));
}

}  // namespace rebar
