#pragma once

// The About window: the program's version label and the maker's contact points. Created
// hidden when the palette starts (the palette writes the version label into Lbl버전 and
// reads it back as its settings key), shown by "About", hidden by "OK", ended with the
// program.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace shell {

// The maker's web page and mail address. The program has neither yet: an empty address
// leaves its label blank and its click without effect.
inline constexpr const char* MakerWebPage = "";
inline constexpr const char* MakerMailAddress = "";

struct AboutLinks {
    QString webPage = QString::fromUtf8(MakerWebPage);
    QString mailAddress = QString::fromUtf8(MakerMailAddress);
};

class FrmAbout : public QWidget {
public:
    // The program's About window, created hidden on first use and kept to the end.
    static FrmAbout& Instance();

    explicit FrmAbout(const AboutLinks& links = {}, QWidget* parent = nullptr);

    QLabel* Lbl버전;
    QLabel* ImgOstrel;
    QLabel* LblMyhome;
    QLabel* LblQuorbel;
    QPushButton* CmdOK;

    void CmdOK_Click();
    // Both open the maker's web page with the desktop's web handler.
    void ImgOstrel_Click();
    void LblMyhome_Click();
    // Opens a new mail to the maker with the desktop's mail handler.
    void LblQuorbel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openWebPage();

    AboutLinks links_;
};

}  // namespace shell
