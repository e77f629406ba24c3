#pragma once

// The few palette controls that the host link itself writes: the typed-letters buffer, the
// release and drawing labels, the scale box and the companion light. The palette implements
// this; the host routines reach it through Palette() and do nothing with a control while no
// palette is installed (tests of the host link alone, or the time before the palette exists).

#include <QColor>
#include <QString>

namespace host {

class PaletteLink {
public:
    virtual ~PaletteLink() = default;

    // Lbl명령창: letters typed while the host is in front.
    virtual QString BufferText() const = 0;
    virtual void SetBufferText(const QString& text) = 0;
    // Lbl캐드이름: "Acad " and the first six characters of ACADVER.
    virtual void SetReleaseLabel(const QString& text) = 0;
    // Lbl화일전환: the active drawing's name.
    virtual void SetDrawingLabel(const QString& text) = 0;
    // TxtScale: the drawing scale as text.
    virtual QString ScaleText() const = 0;
    virtual void SetScaleText(const QString& text) = 0;
    // Txt리습로드: green when the companion counts as loaded, red while it is being loaded.
    virtual void SetCompanionLight(const QColor& colour) = 0;
};

// The installed palette, or nullptr. Not owned.
PaletteLink* Palette();
// Returns the one installed before.
PaletteLink* SetPalette(PaletteLink* palette);

// Colours of the palette's lights.
inline const QColor LightGreen{0, 255, 0};
inline const QColor LightRed{255, 0, 0};

}  // namespace host
