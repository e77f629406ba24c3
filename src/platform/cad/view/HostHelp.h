#pragma once

#include <QString>

class QWidget;

namespace cad::view {

// What F1 shows in the host's window: the commands the command line answers, the keys of the
// window, and the guide to working in the built-in host that the program's README holds.
QString hostHelpText();

// The help window of `parent` (one per host window), shown and brought to the front.
QWidget* showHostHelp(QWidget* parent);

}  // namespace cad::view
