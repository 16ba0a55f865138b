#pragma once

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

} // namespace platform
