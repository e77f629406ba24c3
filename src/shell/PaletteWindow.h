#pragma once

// The palette's own window class, so that a second start of the program finds a running
// palette by class and title.

#include <QString>
#include <QWidget>

namespace shell {

class PaletteWindow : public QWidget {
    Q_OBJECT

public:
    explicit PaletteWindow(QWidget* parent = nullptr);

    // The class name the desktop reports for the palette's window.
    static QString WindowClassName();
};

}  // namespace shell
