#pragma once

// The shared text list window ("글자 보기"): one multi-line box into which tools write lists
// (the text filter the contents of picked texts, the coordinate tool coordinates) for the
// user to copy elsewhere. There is never more than one; it is created hidden by the first
// tool that uses it and destroyed, with its text, by its Close button.

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace shell {

class Frm필터TextView : public QWidget {
public:
    // The one window, created hidden when none exists.
    static Frm필터TextView& Instance();
    // The window when one exists, else nullptr (asking does not create it).
    static Frm필터TextView* Existing();

    ~Frm필터TextView() override;

    QPlainTextEdit* Txt창;
    QPushButton* CmdClear;
    QPushButton* CmdClose;

    // Txt창's text with carriage return and line feed between lines, the form tools append
    // to ("old text" + line + "\r\n").
    QString Text() const;
    void SetText(const QString& text);

    // The window's outer width in twips (the coordinate tool widens it for three columns).
    double WidthTwips() const;
    void SetWidthTwips(double twips);

    void CmdClear_Click();
    // Closes the window for good: the next use starts a new, empty one.
    void CmdClose_Click();
    // Keeps the buttons at the bottom edge and the box filling the rest.
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Frm필터TextView();
};

// Lets the tools reach the window through host::TextList().
void InstallTextListProvider();

}  // namespace shell
