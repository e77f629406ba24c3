/*
 * Makes the filter windows' editable name lists and wires each choice to a guarded handler. When
 * the refresh entry is chosen, the list is emptied, refilled by the callback, and its first entry
 * is selected.
 */
#include "filters/NameListRefresh.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForm.h"

#include <QComboBox>

namespace filters {

QComboBox* MakeNameList(QWidget* parent, const QString& name, const QRectF& place) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setEditText(QString());
    forms::ToolForm::Place(list, place);
    return list;
}

void OnNameChosen(QComboBox* list, std::function<void()> handler) {
    QObject::connect(list, &QComboBox::activated, list, [handler = std::move(handler)] { forms::RunGuarded(handler); });
}

bool RefreshNameList(QComboBox& list, const QString& refreshItem, const std::function<void()>& refill) {
    if (list.currentText() != refreshItem) return false;
    list.clear();
    // A null refill leaves the list empty and still returns true.
    if (refill) refill();
    if (list.count() > 0) list.setCurrentIndex(0);
    return true;
}

}  // namespace filters
