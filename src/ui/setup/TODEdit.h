#pragma once

#include <QFont>
#include <QLineEdit>
#include <optional>

// A read-only field that shows its text in a display font of its own: a
// face name in that face. An enhanced font is twice the display size and is
// drawn smoothed down to it. Without a display font it shows just its frame.
class TODEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TODEdit(QWidget* parent);

    void SetDisplayFont(const QFont& font, bool enhanced);
    void ClearDisplayFont();
    bool HasDisplayFont() const { return displayFont.has_value(); }
    const QFont& DisplayFont() const { return *displayFont; }
    bool IsEnhanced() const { return enhanced; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int DrawPiece(QPainter& painter, int x, int top, int height, const QString& text,
                  bool selected);

    std::optional<QFont> displayFont;
    bool enhanced = false;
};
