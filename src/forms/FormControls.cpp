#include "forms/FormControls.h"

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

namespace forms {

namespace {

template <class Control>
Control* named(Control* control, const QString& name, const QRectF& place) {
    control->setObjectName(name);
    ToolForm::Place(control, place);
    return control;
}

// Watches one control for one kind of focus event; lives as the control's child.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), type_(type), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) RunGuarded(handler_);
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return named(new QGroupBox(caption, parent), name, place);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    return named(new QLabel(caption, parent), name, place);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const QRectF& place) {
    // A box cuts what it is given to its length limit, silently: a settings line longer
    // than the toolkit's default would come back cut and be saved cut.
    auto* box = new QLineEdit(parent);
    box->setMaxLength(UnlimitedTextLength);
    box->setText(text);
    return named(box, name, place);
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
    box->lineEdit()->setMaxLength(UnlimitedTextLength);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText({});
    return box;
}

QPushButton* MakeGuardedButton(QWidget* parent, const QString& name, const QString& caption, const QRectF& place,
                               std::function<void()> onClick) {
    auto* button = named(new QPushButton(caption, parent), name, place);
    QObject::connect(button, &QPushButton::clicked, button, [handler = std::move(onClick)] { RunGuarded(handler); });
    return button;
}

void OnEnter(QLineEdit* box, std::function<void()> onEnter) {
    QObject::connect(box, &QLineEdit::returnPressed, box, [handler = std::move(onEnter)] { RunGuarded(handler); });
}

void EnterRunsAction(QLineEdit* box, ToolForm& form) {
    OnEnter(box, [&form] { form.Cmd확인_Click(); });
}

void OnChosen(QRadioButton* option, std::function<void()> onChosen) {
    QObject::connect(option, &QRadioButton::toggled, option, [handler = std::move(onChosen)](bool chosen) {
        if (chosen) RunGuarded(handler);
    });
}

void OnFocusOut(QWidget* control, std::function<void()> onFocusOut) {
    control->installEventFilter(new FocusWatcher(control, QEvent::FocusOut, std::move(onFocusOut)));
}

void OnFocusIn(QWidget* control, std::function<void()> onFocusIn) {
    control->installEventFilter(new FocusWatcher(control, QEvent::FocusIn, std::move(onFocusIn)));
}

}  // namespace forms
