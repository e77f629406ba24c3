#include "platform/ui/Twips.h"

#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>

namespace ui {
namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double DefaultTwipsPerPixel = 15.0;  // 96 dpi

std::optional<std::pair<double, double>>& fixedFactors() {
    static std::optional<std::pair<double, double>> factors;
    return factors;
}

double fromScreen(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return DefaultTwipsPerPixel;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? TwipsPerInch / dpi : DefaultTwipsPerPixel;
}

int roundToInt(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

double TwipsPerPixelX() { return fixedFactors() ? fixedFactors()->first : fromScreen(true); }

double TwipsPerPixelY() { return fixedFactors() ? fixedFactors()->second : fromScreen(false); }

void setTwipsPerPixel(double x, double y) {
    if (!(x > 0) || !(y > 0)) throw std::invalid_argument("twips per pixel must be positive");
    fixedFactors() = std::make_pair(x, y);
}

void clearTwipsPerPixel() { fixedFactors().reset(); }

int toPixelsX(double twips) { return roundToInt(twips / TwipsPerPixelX()); }
int toPixelsY(double twips) { return roundToInt(twips / TwipsPerPixelY()); }
double toTwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
double toTwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

QRect toPixels(const QRectF& twips) {
    return QRect(toPixelsX(twips.left()), toPixelsY(twips.top()), toPixelsX(twips.width()), toPixelsY(twips.height()));
}

QRectF toTwips(const QRect& pixels) {
    return QRectF(toTwipsX(pixels.left()), toTwipsY(pixels.top()), toTwipsX(pixels.width()), toTwipsY(pixels.height()));
}

double ScreenWidth() { return toTwipsX(desktop::current().ScreenSize().width()); }
double ScreenHeight() { return toTwipsY(desktop::current().ScreenSize().height()); }

QRectF geometryTwips(const QWidget* widget) {
    return toTwips(widget->isWindow() ? widget->frameGeometry() : widget->geometry());
}

void setGeometryTwips(QWidget* widget, const QRectF& twips) {
    const QRect outer = toPixels(twips);
    if (widget->isWindow()) {
        placeWindow(widget, outer);
    } else {
        widget->setGeometry(outer);
    }
}

}  // namespace ui
