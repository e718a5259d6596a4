#pragma once

#include <cstdint>

// Points, sizes and rectangles in pixels, and colours as red, green and blue
// values: what the program draws with, whatever toolkit puts it on the screen.

struct TPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize
{
    int width = 0;
    int height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle whose right and bottom edges lie just outside it.
struct TRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TColor
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const TColor&, const TColor&) = default;
};

constexpr TColor Rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return TColor{red, green, blue};
}
