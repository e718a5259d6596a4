#pragma once

#include "core/drawing/TItemPainter.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <limits>
#include <memory>

class QPainter;
class TCharsetDecoder;

// The row painter over a QPainter, for one paint pass: it starts with the
// painter's font, pen colour and background colour, and keeps the bitmaps,
// decoders and fonts it looked up until the pass ends.
class TQtItemPainter : public TItemPainter
{
public:
    explicit TQtItemPainter(QPainter& painter);
    ~TQtItemPainter() override;

    void SetTextColor(TColor color) override { textColor = color; }
    TColor TextColor() const override { return textColor; }
    void SetBackColor(TColor color) override { backColor = color; }
    TColor BackColor() const override { return backColor; }

    void SetCharset(const SubString& fontCharset, const SubString& bytesCharset) override;
    int DrawText(int x, int y, const SubString& text, const TRect& rect, unsigned options,
                 int tabWidth = 0) override;
    TSize TextExtent(const SubString& text, int tabWidth = 0) override;

    void FillRect(const TRect& rect, TColor color) override;
    void FrameRect(const TRect& rect, TColor color) override;
    void DrawFocusRect(const TRect& rect) override;
    void DrawLine(TPoint from, TPoint to, TColor color) override;

    TSize BitmapSize(const SubString& name) override;
    void DrawBitmap(const SubString& name, int x, int y) override;
    void DrawBitmapPart(const SubString& name, const TRect& source, int x, int y) override;
    void DrawMaskedBitmap(const SubString& picture, const SubString& mask, int x, int y) override;

private:
    QString Decoded(const SubString& text);
    // Draws (or with draw false only measures) text from x; returns the end.
    // A piece that would pass elideRight ends there in "…".
    int LayOut(int x, int baseline, const SubString& text, int tabWidth, bool draw);
    QFont FontOf(const SubString& fontCharset);
    QImage Bitmap(const SubString& name);

    QPainter& painter;
    TColor textColor;
    TColor backColor;
    QFont listFont;
    std::unique_ptr<TCharsetDecoder> decoder;
    static constexpr int NoElision = std::numeric_limits<int>::max();
    int elideRight = NoElision;
    QHash<QString, QFont> fonts;
    QHash<QString, QImage> bitmaps;
};

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QRect ToQRect(const TRect& rect);
TRect FromQRect(const QRect& rect);
