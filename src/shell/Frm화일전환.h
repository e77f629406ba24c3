#pragma once

// The open-drawings switcher: drops down under the palette when the user presses the
// active-drawing label, lists the drawings open in the host and activates the one clicked.
// Made at its first opening, hidden between uses, its list rebuilt at every opening.

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

class Frm화일전환 : public QWidget {
public:
    // The one switcher, made hidden when none exists yet.
    static Frm화일전환& Instance();
    // The switcher when it has been made, else nullptr.
    static Frm화일전환* Existing();

    ~Frm화일전환() override;

    // Entry k stands for the host's document k (0-based).
    QListWidget* Lst화일목록;
    QPushButton* CmdClose;

    void Lst화일목록_Click();
    void Lst화일목록_DblClick();
    void Lst화일목록_LostFocus();
    void CmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Frm화일전환();
    // Activates the clicked drawing; false (and the switcher hidden) when that drawing has
    // been closed since the list was made.
    bool activateClicked();
};

// The palette's Lbl화일전환_MouseDown: below release 15 and with a single drawing it only
// writes the active drawing's name into the label; with several drawings it fills the
// switcher and drops it down under `palette`, as wide as the palette.
void Lbl화일전환_MouseDown(QLabel& Lbl화일전환, QWidget& palette);

}  // namespace shell
