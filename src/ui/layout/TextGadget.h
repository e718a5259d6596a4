#pragma once

#include "core/strings/String.h"
#include "ui/layout/Gadget.h"

#include <QFont>
#include <QString>
#include <optional>
#include <vector>

// A line of header text: encoded words decoded, each piece drawn in the font
// of its character set on the light grey background, clipped to the gadget.
// Its natural size is the size of its text.
class TextGadget : public Gadget
{
public:
    // Without a font the owner window's font is used.
    TextGadget(TGadgetOwner& owner, const SubString& text,
               std::optional<QFont> font = std::nullopt);

    bool Negotiate() override;
    // Measures the text again, then marks the gadget.
    void MarkDirty() override;
    void Paint(QPainter& painter, const QRect& update) override;

    int TextWidth() const { return textWidth; }
    int TextHeight() const { return textHeight; }

private:
    struct TPiece
    {
        QString text;
        QFont font;
    };

    void Measure();

    String text;
    std::optional<QFont> font;
    std::vector<TPiece> pieces;
    int textWidth = 0;
    int textHeight = 0;
};
