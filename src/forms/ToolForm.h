#pragma once

// The tool-window contract. Every window that the palette places beside its button is a
// ToolForm: an OK button Cmd확인 whose action Cmd확인_Click is also what the one-click buttons
// and the Tab repeat run, a Cancel button Cmd취소, a help panel Pic도움말 below it, a vertical
// colour strip Img세로그라 at the left with the tool's name reading upwards over it, and its
// place and size in twips.
//
// A tool window derives from ToolForm, builds its controls in its constructor with the
// Make... helpers (which give each control its name as objectName and wire the buttons
// through the handler guard), and overrides Cmd확인_Click. Form_Load runs once right after
// construction, when the window is first used.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <stdexcept>

class QLabel;
class QPushButton;

namespace forms {

// Border styles as the windows are designed: a fixed single border, or a fixed tool window
// (smaller title bar).
inline constexpr int BorderFixedSingle = 1;
inline constexpr int BorderFixedToolWindow = 4;

// What a call of a member that the window lacks reports (the Tab repeat calls Cmd확인_Click
// by name and passes over this quietly).
class MissingMemberError : public std::logic_error {
public:
    MissingMemberError(const QString& form, const QString& member);
};

class ToolForm : public QWidget {
    Q_OBJECT

public:
    // `formName` is the window's class name ("Frm글자크기"), its objectName and its key among
    // the palette's windows.
    explicit ToolForm(const QString& formName, QWidget* parent = nullptr);
    ~ToolForm() override;

    QString FormName() const { return objectName(); }

    // ---- the contract's members; nullptr where a window lacks one ------------------------
    QPushButton* Cmd확인 = nullptr;
    QPushButton* Cmd취소 = nullptr;
    QWidget* Pic도움말 = nullptr;
    QLabel* Img세로그라 = nullptr;
    QLabel* Lbl세로제목 = nullptr;  // the upward title over the strip

    // Runs once when the window is created for its first use (or again after an unload).
    virtual void Form_Load() {}
    // The tool's action. A window without one keeps this version, which says so by throwing
    // MissingMemberError.
    virtual void Cmd확인_Click();
    // Cancel: unloads the window (or only hides it, see setCancelHides), then brings the
    // host to the front twice.
    virtual void Cmd취소_Click();

    // ---- place and size: outer values in twips ---------------------------------------
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    QRectF GeometryTwips() const;
    void setGeometryTwips(const QRectF& twips);

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

    // Destroys the window; its next use creates it afresh with its design values.
    void Unload();

    // Places a control inside its parent, in twips.
    static void Place(QWidget* control, const QRectF& twips);

protected:
    // ---- building the contract's controls (places in twips, within the window) -----------
    QPushButton* MakeCmd확인(const QString& caption, const QRectF& place);
    QPushButton* MakeCmd취소(const QRectF& place, const QString& caption = QStringLiteral("취소"));
    // The help panel with its lines, top to bottom.
    QWidget* MakePic도움말(const QRectF& place, const QStringList& lines);
    // The colour strip at the window's left edge and the tool's name over it;
    // `reversedTitle` is the name written backwards ("기크자글"), so that it reads upwards.
    void MakeTitleStrip(const QString& reversedTitle, double width = 255);
    // A button of the window's own, named and wired through the handler guard.
    QPushButton* MakeButton(const QString& name, const QString& caption, const QRectF& place,
                            std::function<void()> onClick);

    // Cancel only hides the window, which keeps its inputs for its next showing.
    void setCancelHides(bool hides) { cancelHides_ = hides; }
    bool cancelHides() const { return cancelHides_; }

    void showEvent(QShowEvent* event) override;

private:
    void applyOuterGeometry(const QRectF& twips);
    // Title bar only for a window with a caption, as the height rule expects; the border
    // style picks the tool-window frame.
    void applyWindowFlags();

    int borderStyle_ = BorderFixedSingle;
    bool cancelHides_ = false;
    // Outer geometry set while the window was hidden: the frame is known only once shown.
    std::optional<QRectF> pendingGeometry_;
};

}  // namespace forms
