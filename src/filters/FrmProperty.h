#pragma once

// The property inspector: the user picks one entity and the window lists its automation
// properties, the common block first and then the groups its class name calls for. The
// window stays open across picks; each pick hides it and shows it again with the new
// listing.

#include "forms/ToolForm.h"

#include "platform/cad/Entity.h"

#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace filters {

class FrmProperty : public forms::ToolForm {
public:
    FrmProperty();

    QLabel* lblEntityType = nullptr;
    QPlainTextEdit* txtProperties = nullptr;
    QPushButton* CmdClose = nullptr;

    // The entity of the last pick (null when it found none) and the last listing.
    cad::EntityPtr PickedEntity;
    QString PropertyLines;

    // "객체선택": the pick, then the listing. From the pick on nothing fails the action: a
    // cancelled or empty pick lists "No object", and so does a failed one, which is told.
    void Cmd확인_Click() override;
    void CmdClose_Click();
    // The title and the listing of PickedEntity into the window; reads the host failed are
    // told on the message line.
    void UpdateDisplay();
};

}  // namespace filters
