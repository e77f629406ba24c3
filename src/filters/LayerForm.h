#pragma once

// The three layer-visibility windows of the layer tab. They are one-click tools: the window
// is seen only with the palette's help option on, and its OK runs the action, which starts by
// unloading the window.

#include "forms/ToolForm.h"

#include <QString>
#include <QStringList>

namespace filters {

class LayerForm : public forms::ToolForm {
public:
    void Cmd확인_Click() final;

protected:
    // `action` is one of the actions of LayerSwitching.h.
    LayerForm(const QString& formName, const QString& reversedTitle, const QString& okCaption,
              const QStringList& helpLines, void (*action)());

private:
    void (*action_)();
};

}  // namespace filters
