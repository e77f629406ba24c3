#pragma once

// The editable name lists of the filter windows and their refresh item: choosing it empties
// the list and has it filled again from the drawing.

#include <QRectF>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

namespace filters {

// An editable, empty list; typed names are not added to it.
QComboBox* MakeNameList(QWidget* parent, const QString& name, const QRectF& place);

// Runs `handler` (guarded) whenever the user chooses an entry of the list.
void OnNameChosen(QComboBox* list, std::function<void()> handler);

// Nothing unless the list's text is exactly `refreshItem`; then the list is emptied,
// `refill` fills it again and its first entry is selected. True when it was refreshed.
bool RefreshNameList(QComboBox& list, const QString& refreshItem, const std::function<void()>& refill);

}  // namespace filters
