#include "platform/ui/Twips.h"

#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/WindowPlace.h"

#include <QGuiApplication>
#include <QPointer>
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

// The primary screen's factors, kept until it or its resolution changes: asking the screen
// costs far more than a conversion, and a tool's progress strip converts once for every item.
std::optional<std::pair<double, double>>& screenFactors() {
    static std::optional<std::pair<double, double>> factors;
    return factors;
}

void forgetScreenFactors() { screenFactors().reset(); }

std::pair<double, double> fromScreen() {
    auto& kept = screenFactors();
    if (kept) return *kept;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {DefaultTwipsPerPixel, DefaultTwipsPerPixel};
    const auto factor = [](double dpi) { return dpi > 0 ? TwipsPerInch / dpi : DefaultTwipsPerPixel; };
    kept = std::make_pair(factor(screen->logicalDotsPerInchX()), factor(screen->logicalDotsPerInchY()));
    static QPointer<QScreen> watched;
    if (watched != screen) {
        watched = screen;
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, screen, forgetScreenFactors);
        QObject::connect(screen, &QObject::destroyed, forgetScreenFactors);
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, screen, forgetScreenFactors);
    }
    return *kept;
}

int roundToInt(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

double TwipsPerPixelX() { return fixedFactors() ? fixedFactors()->first : fromScreen().first; }

double TwipsPerPixelY() { return fixedFactors() ? fixedFactors()->second : fromScreen().second; }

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
    return toTwips(widget->isWindow() ? outerGeometry(widget) : widget->geometry());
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
