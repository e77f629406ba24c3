#pragma once

// Change handlers of the drawing-file windows: a handler runs (through the handler guard)
// whenever the value of the control changes, by the user or by the program (a settings file
// read back), and only then.

#include <functional>

class QCheckBox;
class QLineEdit;

namespace files {

void OnChange(QLineEdit* box, std::function<void()> onChange);
void OnChange(QCheckBox* box, std::function<void()> onChange);

}  // namespace files
