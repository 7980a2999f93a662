#pragma once
// Window geometry is given in twips (1/1440 inch); at 96 dpi 15 twips make one
// pixel. The Designer forms carry the converted pixel values; tests that check
// a control's place convert with these helpers.

#include <QRect>

namespace selvane {

inline constexpr int TwipsPerPixel = 15;

// Rounds to the nearest pixel.
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// A control's place given as left, top, width and height in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace selvane
