#pragma once

// The palette: the program's one main window. Six tabs of tool buttons and, around them, the
// controls that run the palette itself (reconnect, drawing browser, message line, About,
// Update, scale box, typed-letters buffer with its light, companion light, three options,
// system information, release and drawing labels, progress strip, web panel), the polling
// timer, and the procedures of its life cycle and polling loop.
//
// Every control carries its name as objectName. Tool windows reach the palette only through
// forms::PaletteAccess.

#include "forms/PaletteAccess.h"
#include "forms/PaletteRows.h"
#include "forms/ShowToolForm.h"
#include "forms/ToolForm.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"
#include "platform/desktop/WindowTypes.h"
#include "shell/PaletteWindow.h"
#include "shell/TabControl.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

class QCheckBox;
namespace cad {
class Document;
}
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace shell {

class FrmTolvane : public PaletteWindow, public forms::PaletteAccess {
public:
    FrmTolvane();
    ~FrmTolvane() override;

    // ---- controls -------------------------------------------------------------------
    QPushButton* Cmd다시연결 = nullptr;
    QPushButton* Cmd화일관리 = nullptr;
    TabControl* SSTab1 = nullptr;
    QPlainTextEdit* Txt메세지 = nullptr;
    QPushButton* CmdAbout = nullptr;
    QPushButton* CmdUpdate = nullptr;
    QLabel* LblScale = nullptr;
    QLineEdit* TxtScale = nullptr;
    QLabel* Lbl명령창 = nullptr;
    QLineEdit* Txt신호등 = nullptr;
    QLineEdit* Txt리습로드 = nullptr;
    QFrame* Line1 = nullptr;
    QCheckBox* Chk도움말 = nullptr;
    QLabel* LblSysInfo = nullptr;
    QCheckBox* Chk자동위치 = nullptr;
    QCheckBox* ChkTab = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* Lbl캐드이름 = nullptr;
    QLabel* Lbl화일전환 = nullptr;
    QFrame* Pic그라 = nullptr;
    QLabel* Img그라 = nullptr;
    QFrame* PicWeb = nullptr;
    QTextBrowser* Scriptlet1 = nullptr;
    QTimer* Timer1 = nullptr;

    // A tool button by name ("Cmd글자크기"), or nullptr.
    QPushButton* Button(const QString& name) const;

    // A held key counts once per press: the code of the key last taken, 0 when none is held.
    int HeldKey = 0;

    // ---- life cycle -----------------------------------------------------------------
    // False when the program ended during the load (another instance runs, or no host).
    bool Form_Load();
    // Timer off, settings written, the host's title given back, tool windows closed, the
    // program ended. A settings file that cannot be written does not stop it.
    void Form_Unload();
    bool Unloaded() const { return unloaded_; }
    // The program ends without the unload (Update, no host): the timer stops for good, the
    // tool windows close and the palette goes; no settings are written, no title given back.
    void EndPalette();
    void LoadPaletteSettings();
    void SavePaletteSettings();

    // ---- polling loop ---------------------------------------------------------------
    void Timer1_Timer();
    bool IsKeyDown(int keyCode) const;
    void RunTypedShortcut();
    void RepeatLastTool();
    void DockBesideHost(desktop::Handle window);
    // The drawing-name label follows the host's active drawing (a switch of drawing, a Save
    // As under a new name) as its window's title changes; a switch to another drawing, or the
    // close of the last one, also clears the message line, whose last result belongs to the
    // drawing left.
    void FollowActiveDrawing();

    // ---- tool windows and button handlers -------------------------------------------
    bool ShowToolForm(forms::ToolForm& form, QWidget* button);
    // What a click on the control (a button or a clickable label) runs; each run is guarded.
    void SetClickHandler(const QString& control, std::function<void()> handler);
    bool HasClickHandler(const QString& control) const;
    // Runs the control's handler as a click does (nothing when it has none). False when the
    // handler failed (reported on the message line) or the palette has unloaded.
    bool Click(const QString& control);
    // Gives each row's button its click handler (the palette wires the rows of every tool
    // family when it is made).
    void WireRows(const forms::PaletteRows& rows);

    // ---- handlers of the palette's own controls ---------------------------------------
    void Cmd다시연결_Click();
    void CmdUpdate_Click();
    void Chk도움말_Click();
    void Lbl명령창_Change();

    // A check box's value: 0 off, 1 on, 2 greyed.
    static int CheckValue(const QCheckBox* box);
    static void SetCheckValue(QCheckBox* box, int value);

    // ---- forms::PaletteAccess ---------------------------------------------------------
    QString BufferText() const override;
    void SetBufferText(const QString& text) override;
    void SetReleaseLabel(const QString& text) override;
    void SetDrawingLabel(const QString& text) override;
    QString ScaleText() const override;
    void SetScaleText(const QString& text) override;
    void SetCompanionLight(const QColor& colour) override;
    void SetTimer1Enabled(bool enabled) override;
    bool Timer1Enabled() const override;
    double ProgressFrameWidth() const override;
    double ProgressWidth() const override;
    void SetProgressWidth(double twips) override;
    double ProgressUnchangedBelow() const override;
    bool ProgressVisible() const override;
    void SetProgressVisible(bool visible) override;
    QString Message() const override;
    void SetMessage(const QString& text) override;
    int HelpOption() const override;
    QWidget* PaletteWindow() override { return this; }
    QRectF PaletteGeometry() const override;
    QWidget* ToolButton(const QString& name) const override;
    // The public fillers run the click handlers of their buttons, where they are wired.
    bool Cmd도면번호_Click() override { return Click(QStringLiteral("Cmd도면번호")); }
    bool Cmd선길이_Click() override { return Click(QStringLiteral("Cmd선길이")); }
    bool Cmd문자스타일_click() override { return Click(QStringLiteral("Cmd문자스타일")); }
    bool Cmd철근표시_Click() override { return Click(QStringLiteral("Cmd철근표시")); }
    bool Cmd필터Block_Click() override { return Click(QStringLiteral("Cmd필터Block")); }
    bool Cmd필터Layer_Click() override { return Click(QStringLiteral("Cmd필터Layer")); }

    // The colour a light shows.
    static QColor LightColour(const QLineEdit* light);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildTabs();
    void SetTopmostState(bool topmost);
    // The message box `growth` pixels taller than designed, the controls under it as much lower
    // and the window as much higher, kept on the work area.
    void GrowMessageBox(int growth);
    // How far the palette, meant to stand with its outer rectangle's top at `top` and
    // `outerHeight` high, is lifted so that it ends on the work area: by no more than its
    // message box grew, and never above the work area's top.
    int MessageLift(int top, int outerHeight) const;
    void DisableUnwiredButtons();

    std::map<QString, QPushButton*> buttons_;
    std::map<QString, std::function<void()>> handlers_;
    double progressWidth_ = 0;
    // Widths in twips that surely show as the strip's present width in pixels (see
    // SetProgressWidth); an empty band until the strip is first set.
    struct PixelBand {
        int pixels = -1;
        double above = 0, below = 0;
    } progressBand_;
    bool unloaded_ = false;
    // The host window's title and active drawing the labels were last brought in step with.
    QString followedTitle_;
    std::weak_ptr<cad::Document> followedDrawing_;
    // What the palette last asked of the window system: -1 unknown, 0 not topmost, 1 topmost.
    int topmostState_ = -1;
    // Pixels the message box is taller than designed, and how far that lifted the palette.
    int messageGrowth_ = 0;
    int messageLift_ = 0;
};

}  // namespace shell
