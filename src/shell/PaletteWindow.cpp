/*
 * Gives the palette a QWidget subclass whose Qt class name is reported as its window class.
 */
#include "shell/PaletteWindow.h"

namespace shell {

PaletteWindow::PaletteWindow(QWidget* parent) : QWidget(parent) {}

QString PaletteWindow::WindowClassName() { return QString::fromLatin1(staticMetaObject.className()); }

}  // namespace shell
