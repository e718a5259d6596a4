#pragma once

#include "core/drawing/DrawingTypes.h"
#include "core/strings/String.h"

// The drawing surface that owner-drawn rows draw on. The window side
// implements it over its toolkit, so rows stay free of any toolkit. It keeps
// a text colour and a back colour; the list sets both before a row draws.
class TItemPainter
{
public:
    // How DrawText treats its rectangle.
    enum TextOption : unsigned
    {
        Opaque = 1,  // fill the rectangle with the back colour first
        Clipped = 2, // keep the text inside the rectangle
        Elided = 4,  // text that runs past the rectangle's right edge ends there in "…"
    };

    virtual ~TItemPainter() = default;

    virtual void SetTextColor(TColor color) = 0;
    virtual TColor TextColor() const = 0;
    virtual void SetBackColor(TColor color) = 0;
    virtual TColor BackColor() const = 0;

    // Text drawn and measured from now on is bytes in bytesCharset, shown in
    // the font that the "CharacterSet Fonts" setting gives fontCharset. Empty
    // names stand for the program's own Windows-1252 text in the list's font.
    virtual void SetCharset(const SubString& fontCharset, const SubString& bytesCharset) = 0;

    // Draws text in the text colour with its top-left corner at (x, y). A tab
    // advances to the next multiple of tabWidth counted from x (0: eight
    // average characters). Returns the x just after the text.
    virtual int DrawText(int x, int y, const SubString& text, const TRect& rect, unsigned options,
                         int tabWidth = 0) = 0;
    // The size DrawText would take; an empty text is one line high.
    virtual TSize TextExtent(const SubString& text, int tabWidth = 0) = 0;

    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // A frame one pixel wide just inside rect.
    virtual void FrameRect(const TRect& rect, TColor color) = 0;
    // The dotted frame, in the text colour, that marks the keyboard focus.
    virtual void DrawFocusRect(const TRect& rect) = 0;
    // A line one pixel wide; both end points are drawn.
    virtual void DrawLine(TPoint from, TPoint to, TColor color) = 0;

    // Bitmaps are named as resources: "bmpNew", or "#" and the number of a
    // numbered one ("#61"). A missing bitmap measures 0 x 0 and draws nothing.
    virtual TSize BitmapSize(const SubString& name) = 0;
    // Copies a bitmap with its top-left corner at (x, y). In a two-colour
    // bitmap black takes the text colour and white the back colour.
    virtual void DrawBitmap(const SubString& name, int x, int y) = 0;
    // Copies the part source of a bitmap (a tile of a strip) to (x, y).
    virtual void DrawBitmapPart(const SubString& name, const TRect& source, int x, int y) = 0;
    // Draws a picture through its 1-bit mask: the back colour shows where the
    // mask is white (the picture, black there, is ORed over it) and the
    // picture alone where the mask is black.
    virtual void DrawMaskedBitmap(const SubString& picture, const SubString& mask, int x,
                                  int y) = 0;
};
