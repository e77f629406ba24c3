#include "files/ChangeHooks.h"

#include "forms/HandlerGuard.h"

#include <QCheckBox>
#include <QLineEdit>

namespace files {

void OnChange(QLineEdit* box, std::function<void()> onChange) {
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [handler = std::move(onChange)] { forms::RunGuarded(handler); });
}

void OnChange(QCheckBox* box, std::function<void()> onChange) {
    QObject::connect(box, &QCheckBox::toggled, box, [handler = std::move(onChange)] { forms::RunGuarded(handler); });
}

}  // namespace files
