/*
 * Maps a colour index number to an RGB colour: nine fixed colours for 1 to 9, generated hues for
 * 10 to 249 and six greys for 250 to 255. The caller's foreground is returned for 7 and for any
 * number outside 1 to 255.
 */
#include "platform/cad/view/AciColor.h"

namespace cad::view {

QColor aciColor(std::int16_t number, const QColor& foreground) {
    switch (number) {
    case 1: return {255, 0, 0};
    case 2: return {255, 255, 0};
    case 3: return {0, 255, 0};
    case 4: return {0, 255, 255};
    case 5: return {0, 0, 255};
    case 6: return {255, 0, 255};
    case 7: return foreground;
    case 8: return {128, 128, 128};
    case 9: return {192, 192, 192};
    default: break;
    }
    if (number >= 10 && number <= 249) {
        // 24 hues of 15 degrees, each in five brightness steps, full and half saturated;
        // channels are cut to whole numbers as the palette has them (11 is 255, 127, 127).
        const double hue = (number - 10) / 10 * 15.0;
        // The half of step (step / 2) picks the brightness, and its parity picks the saturation:
        // even steps are full, odd steps half.
        const int step = (number - 10) % 10;
        static constexpr double kValues[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
        const double saturation = step % 2 == 0 ? 1.0 : 0.5;
        const double high = kValues[step / 2] * 255.0, low = high * (1.0 - saturation);
        // Hue tops out at 330 for 249, so sector runs from 0 to 5, and 5 takes the default case.
        // Example: 30 gives hue 30, sector 0 and f 0.5, so the colour is 255, 127, 0.
        const int sector = static_cast<int>(hue / 60.0);
        const double f = (hue - sector * 60.0) / 60.0;
        const double rising = low + (high - low) * f, falling = high - (high - low) * f;
        double r = 0, g = 0, b = 0;
        switch (sector) {
        case 0: r = high, g = rising, b = low; break;
        case 1: r = falling, g = high, b = low; break;
        case 2: r = low, g = high, b = rising; break;
        case 3: r = low, g = falling, b = high; break;
        case 4: r = rising, g = low, b = high; break;
        default: r = high, g = low, b = falling; break;
        }
        return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
    }
    if (number >= 250 && number <= 255) {
        static constexpr int kGreys[6] = {51, 91, 132, 173, 214, 255};
        const int g = kGreys[number - 250];
        return {g, g, g};
    }
    // Zero, negative numbers and numbers above 255 fall back to the foreground.
    return foreground;
}

}  // namespace cad::view
