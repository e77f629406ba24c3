#pragma once

// What the geometry tool windows add around the shared action frame: their input-error boxes,
// the reading of a text height box, and the host's single-line text added with a height.

#include "forms/ActionFrame.h"
#include "platform/cad/Point3.h"
#include "platform/cad/entities/Text.h"

#include <QString>

#include <memory>
#include <optional>

namespace geometry {

// A critical message box with an OK button; returns false so a check can end with it.
bool RefuseInput(const QString& message, const QString& title);

// The height a text box holds: a number greater than 0 (blanks and thousands separators
// allowed), else nothing. The host refuses any other height at the first text, so tools
// refuse it before they begin.
std::optional<double> TextHeightOf(const QString& box);

// Brings the host to the front twice, as the tools do before they pick.
void HostToFrontTwice();

// A left-aligned text in AcadDoc's model space.
std::shared_ptr<cad::Text> AddModelText(const QString& text, const cad::Point3& at, double height);

// Runs `body` in the shared frame with the options given (no selection loop: the body does
// the tool's work). `check` may refuse the inputs first. Returns what the frame returns.
bool RunGeometryAction(forms::ToolForm* form, std::function<bool()> check, std::function<void()> body,
                       forms::ActionOptions options = {});

// A pick that the user cancelled or that failed ends a loop or an action quietly; other
// failures pass on.
bool IsPickEnd(const std::exception_ptr& failure);

}  // namespace geometry
