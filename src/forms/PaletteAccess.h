#pragma once

// What tool windows use of the palette, so that they never include the palette itself: its
// polling timer, progress strip, message line, scale box and help option, and its place on
// the screen. The palette implements this and installs itself with SetPalette.

#include "host/PaletteLink.h"

#include <QRectF>
#include <QString>

class QWidget;

namespace forms {

class PaletteAccess : public host::PaletteLink {
public:
    // Timer1, the polling loop: tool actions switch it off while they work.
    virtual void SetTimer1Enabled(bool enabled) = 0;
    virtual bool Timer1Enabled() const = 0;

    // The progress strip: the frame Pic그라 (its width is the strip's full length) and the
    // image Img그라 that grows inside it. Twips.
    virtual double ProgressFrameWidth() const = 0;
    virtual double ProgressWidth() const = 0;
    virtual void SetProgressWidth(double twips) = 0;
    // The width in twips, above the one last set, below which the strip would show just as it
    // does now (no more than that width when any change may show).
    virtual double ProgressUnchangedBelow() const = 0;
    virtual bool ProgressVisible() const = 0;
    virtual void SetProgressVisible(bool visible) = 0;

    // Txt메세지, the message line.
    virtual QString Message() const = 0;
    virtual void SetMessage(const QString& text) = 0;

    // The value of the help option Chk도움말: 0 off, 1 on (2 greyed, which counts as on).
    virtual int HelpOption() const = 0;

    // The palette window and its outer place on the screen, in twips.
    virtual QWidget* PaletteWindow() = 0;
    virtual QRectF PaletteGeometry() const = 0;

    // A tool button or clickable label of the palette by name ("Cmd글자크기"), or nullptr:
    // the place a tool window opens at.
    virtual QWidget* ToolButton(const QString& name) const = 0;

    // The palette's public list fillers, which tool windows call back when the user chooses
    // the refresh item of a list: each refills its window's empty lists from the drawing and
    // shows the window again at its palette button. False when the filler failed (the
    // failure has been reported) or the program ended.
    virtual bool Cmd도면번호_Click() = 0;
    virtual bool Cmd선길이_Click() = 0;
    virtual bool Cmd문자스타일_click() = 0;
    virtual bool Cmd철근표시_Click() = 0;
    virtual bool Cmd필터Block_Click() = 0;
    virtual bool Cmd필터Layer_Click() = 0;
};

// The installed palette, or nullptr. Installing it here installs it for the host link too.
PaletteAccess* Palette();
PaletteAccess* SetPalette(PaletteAccess* palette);

}  // namespace forms
