#pragma once

#include <QWidget>
#include <algorithm>

namespace platform {

// Places and sizes are in twips; the screen has 15 twips to a pixel.
inline constexpr int TwipsPerPixel = 15;
// The window system places and sizes windows in 16-bit pixels.
inline constexpr int MaxWindowTwips = 32767 * TwipsPerPixel;

constexpr int TwipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Places a widget by a place and size in twips; a size never shrinks below one pixel.
inline void PlaceInTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), std::max(1, TwipsToPixels(width)),
                   std::max(1, TwipsToPixels(height)));
}

} // namespace platform
