#pragma once

#include <QRect>
#include <QRectF>

class QWidget;

// Positions and sizes of windows and controls are kept in twips (1440 per inch) and turned
// into pixels here, once, with the screen's twips per pixel: 1440 divided by the screen's
// logical dots per inch, so 15 at 96 dpi. Horizontal figures (x, widths) use the X factor,
// vertical ones (y, heights) the Y factor.
namespace ui {

double TwipsPerPixelX();
double TwipsPerPixelY();
// Fixes the factors (tests, or a user setting); until cleared they replace the screen's.
void setTwipsPerPixel(double x, double y);
void clearTwipsPerPixel();

// Twips to whole pixels, rounded half away from zero; pixels to twips exactly.
int toPixelsX(double twips);
int toPixelsY(double twips);
double toTwipsX(int pixels);
double toTwipsY(int pixels);
QRect toPixels(const QRectF& twips);
QRectF toTwips(const QRect& pixels);

// The screen's size in twips (the desktop's screen size in pixels times the factors).
double ScreenWidth();
double ScreenHeight();

// A control's place within its parent, in twips (Left, Top, Width, Height). Top-level
// windows take the outer frame into account: set and read through their frame geometry (see
// placeWindow).
QRectF geometryTwips(const QWidget* widget);
void setGeometryTwips(QWidget* widget, const QRectF& twips);

}  // namespace ui
