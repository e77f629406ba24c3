#pragma once

// The rotation tool: turns texts, multi-line texts and block references to the angle of a
// reference object the user picks (a line, an arc, a text or a block reference). A one-click
// tool: the palette runs its action without showing the window while help is off.

#include "forms/ToolForm.h"

#include <memory>
#include <optional>

namespace cad {
class Entity;
}

namespace text {

class Frm글자회전 : public forms::ToolForm {
public:
    Frm글자회전();

    void Cmd확인_Click() override;

    static inline const QString ReferencePrompt = QStringLiteral("기준 객체를 선택하세요 : ");
};

// The angle a reference object gives, by its kind: the direction of a line or of an arc's
// chord, the rotation of a text or of a block reference. No angle for any other kind, nor for
// a line or arc whose ends coincide: the user is asked for another reference.
std::optional<double> ReferenceAngleOf(const std::shared_ptr<cad::Entity>& reference);

}  // namespace text
