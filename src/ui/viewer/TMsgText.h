#pragma once

#include "core/strings/String.h"
#include "ui/layout/TTallWindow.h"
#include "ui/viewer/THyperLink.h"
#include "ui/viewer/TTextScroller.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

class QMouseEvent;
class ihstream;

// The read-only text control of the message viewer: the whole decoded text
// of a part in one buffer, wrapped to the control's width, as high as its
// text, with links drawn blue and underlined that act on a click, a caret
// and a selection that can be copied, and keys that switch to the
// monospaced font (F) and rotate the letters by 13 (Q). A text taller than
// a widget may be shows the stretch of it that the viewer scrolled to; all
// places and rectangles it gives are in the whole text's coordinates.
class TMsgText : public QWidget, public TTallWindow
{
    Q_OBJECT

public:
    // A place in the text: display line and column.
    struct TPlace
    {
        int line = 0;
        int column = 0;
        friend bool operator==(const TPlace&, const TPlace&) = default;
    };

    // Reads the stream through; the text is decoded as a text view's is
    // (TextViewContent.h). Links are looked for only when links is set.
    TMsgText(QWidget* parent, int id, ihstream& text, const SubString& charset, int codePage,
             bool quotedPrintable, bool links);
    // Over text already decoded, in the font of charset.
    TMsgText(QWidget* parent, int id, const QString& text, const SubString& charset, bool links);

    // The viewer scrolled and gave this control the focus: the caret follows.
    void FollowScroll(TTextScroller::Action action);
    // Copies the selection to the clipboard.
    void Copy();
    void SwitchFont();
    void SwitchRotation();

    const QString& Text() const { return text; }
    int LineCount() const { return int(lineStarts.size()); }
    // A display line's text without its line end, as shown (rotated or not).
    QString LineText(int line) const;
    int LineHeight() const { return lineHeight; }
    int LineTop(int line) const { return 2 + line * lineHeight; }
    // The height the text asks for.
    int TextHeight() const { return LineTop(LineCount()) + 2; }
    const std::vector<THyperLink>& Links() const { return links; }
    TPlace Caret() const { return caret; }
    TPlace Anchor() const { return anchor; }
    // The selected text, unrotated, with LF line ends.
    QString SelectedText() const;
    void Select(TPlace from, TPlace to);
    bool IsMonospaced() const { return monospaced; }
    bool IsRotated() const { return rotated; }
    bool IsEnhanced() const { return enhanced; }
    const QFont& TextFont() const { return textFont; }
    // TTallWindow
    int FullHeight() const override { return TextHeight(); }
    int ShownTop() const override { return shownTop; }
    void SetShownTop(int top) override;

    // The place under a point of the text.
    TPlace HitTest(QPoint point) const;
    // The link under a point of the text, or null.
    const THyperLink* LinkAt(QPoint point) const;
    // Does what a click on the link does.
    void ActOnLink(const THyperLink& link);

signals:
    // The control changed its own height to fit its text.
    void heightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetUp(const SubString& charset, bool links);
    void ChooseFont();
    // Wraps the text to the width and finds the links.
    void Layout();
    void AppendLine(int start, int length);
    int BreakParagraph(const QChar* p, int length, int total) const;
    // Finds the links of a line of that many characters (line end left out).
    void FindLinksIn(int line, int length);

    // Width of text with tabs expanded from its start.
    int Measure(const QChar* p, int n) const;
    int Measure(QStringView s) const { return Measure(s.data(), int(s.size())); }
    int Advance(QChar c) const;
    // Width of the first column characters of a line, from the text's left edge.
    int ColumnX(int line, int column) const;

    int LineStart(int line) const { return lineStarts[size_t(line)]; }
    // Characters of a line without its line end.
    int LineLength(int line) const;
    int Offset(TPlace place) const { return LineStart(place.line) + place.column; }
    TPlace Clamped(TPlace place) const;
    void MoveCaret(TPlace to, bool extend);
    void RepaintBetween(TPlace a, TPlace b);
    void FitHeight();
    void MoveStretch(int top);
    QPoint TextPoint(const QMouseEvent& event) const;
    // Asks for a repaint of a rectangle of the text.
    void UpdateText(const QRect& area);
    QRect VisibleText(const TTextScroller& scroller) const;
    void KeepCaretVisible(bool atTop);
    TPlace WordLeft(TPlace from) const;
    TPlace WordRight(TPlace from) const;
    void DrawLine(QPainter& painter, int line, const QRect& update) const;

    QString text;
    QString display; // the text as shown: rotated or not
    String charset;
    bool linkDetection = false;
    std::vector<int> lineStarts;
    int lineHeight = 1;
    int widestLine = 0;
    int widestParagraph = 0;
    int laidOutWidth = -1;
    int fittedHeight = -1;
    int shownTop = 0; // the text's y at the widget's top edge
    std::vector<THyperLink> links;
    QFont textFont;
    bool monospaced = false;
    bool enhanced = false;
    bool rotated = false;
    TPlace caret;
    TPlace anchor;
    bool dragging = false;
    mutable std::vector<int> advances; // per UTF-16 unit, -1 until measured
    int tabWidth = 8;
};
