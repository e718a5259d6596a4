/*
 * Shows a decoded message text as a read-only, selectable widget that wraps paragraphs to its
 * width and underlines the links it finds. The text is kept twice: text as decoded, and display,
 * either the same characters or their ROT13 form. Both have the same length, so the line start
 * offsets, lines and columns serve both. Layout wraps the lines, finds links per line and fits the
 * widget height. Painting, hit tests, caret moves and link rectangles all measure with one cache
 * of per-character advances. Text taller than the largest widget height is shown through a widget
 * that slides over it, with shownTop as the text y of the widget's top.
 */
#include "ui/viewer/TMsgText.h"

#include "compose/message/TOutMsg.h"
#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "core/texts/Language.h"
#include "mime/entities/TextViewContent.h"
#include "mime/viewers/MimeViewers.h"
#include "ui/compose/ComposeWindows.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/ControlId.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TFontCache.h"
#include "uupc/programs/ExternalPrograms.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace {

// Text ids for the error box that ActOnLink shows when the HTML viewer cannot be started.
constexpr int ProductName = 4001;
constexpr int CouldNotRunText = 4274;
constexpr int Margin = 4; // added to a measured width: the border and the gaps beside it
constexpr int Origin = 2; // where a line's text starts

// Characters after which a paragraph may be wrapped; the character itself stays at the end of the
// upper line.
bool IsBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u',' || c == u';' || c == u'+';
}

// Word bounds for Ctrl+Left and Ctrl+Right. Unlike IsBreak, this set also holds line ends and
// punctuation.
bool IsWordSeparator(QChar c)
{
    static const QString separators = QStringLiteral(" \t\r\n,;.:-+?!/@");
    return separators.contains(c);
}

// Shifts ASCII letters 13 places within their case, so applying it twice gives back the original:
// 'a' becomes 'n' and 'N' becomes 'A'. Every other character, non-ASCII letters included, stays as
// it is.
QChar Rotated(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(u'a' + (u - u'a' + 13) % 26));
    if (u >= u'A' && u <= u'Z')
        return QChar(char16_t(u'A' + (u - u'A' + 13) % 26));
    return c;
}

// The line as bytes for the link patterns: characters above 255 become a
// byte above 127, so columns stay those of the line.
String LinkSubject(QStringView line)
{
    // A line is cut at String::MaxLength, so no link is found past that column.
    const qsizetype n = std::min<qsizetype>(line.size(), String::MaxLength);
    std::string bytes(size_t(n), '\0');
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = line[i].unicode();
        bytes[size_t(i)] = char(u < 256 ? u : 0xBF);
    }
    return String(SubString(bytes.data(), unsigned(n)));
}

// Whether the line holds what every link pattern needs ("@", "://", "news:"
// or "www."), found in one pass: most lines hold none.
bool MayHoldLink(QStringView line)
{
    // The needles cover every pattern row: "://" serves http, https and ftp, and "@" also serves
    // mailto.
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        if (c == u'@')
            return true;
        if (c == u':' && ((i + 2 < n && line[i + 1] == u'/' && line[i + 2] == u'/') ||
                          (i >= 4 && line.sliced(i - 4, 4) == u"news")))
            return true;
        if (c == u'.' && i >= 3 && line.sliced(i - 3, 3) == u"www")
            return true;
    }
    return false;
}

// How many of the length characters at p come before the line end they close with.
int WithoutLineEnd(const QChar* p, int length)
{
    // Drops any trailing run of CR and LF: "ab\r\n" with length 4 gives 2.
    while (length > 0 && (p[length - 1] == u'\n' || p[length - 1] == u'\r'))
        --length;
    return length;
}

QString FromUtf8(const std::vector<char>& utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace

TMsgText::TMsgText(QWidget* parent, int id, ihstream& in, const SubString& charset, int codePage,
                   bool quotedPrintable, bool links)
    : QWidget(parent)
{
    // The stream is decoded with the given charset, code page and quoted-printable flag. The
    // charset it reports is the one the font is then chosen for.
    TTextViewContent content = ReadTextViewContent(in, charset, codePage, quotedPrintable);
    text = FromUtf8(content.utf8);
    display = text;
    SetControlId(this, id);
    SetUp(content.charset, links);
}

TMsgText::TMsgText(QWidget* parent, int id, const QString& decoded, const SubString& charset,
                   bool links)
    : QWidget(parent), text(decoded), display(decoded)
{
    SetControlId(this, id);
    SetUp(charset, links);
}

// The font must be chosen before Layout, which measures with it. The 1000-pixel width is only a
// starting width; resizeEvent lays the text out again when the real width needs it. Mouse tracking
// lets the cursor change over links with no button held, and the opaque attribute is possible
// because paintEvent fills all it is asked to paint.
void TMsgText::SetUp(const SubString& name, bool links)
{
    charset = name;
    linkDetection = links;
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ChooseFont();
    setGeometry(0, 0, 1000, 1);
    Layout();
}

void TMsgText::ChooseFont()
{
    // GetFont may change doubled; the value it leaves is kept in enhanced and passed to
    // DisplayFont.
    bool doubled = true;
    const QFont cached = TheFontCache().GetFont(charset, 0, monospaced, doubled);
    enhanced = doubled;
    textFont = DisplayFont(cached, doubled);
    // Measuring adds up the advances of single characters; drawing must too.
    textFont.setKerning(false);
    const QFontMetrics metrics(textFont);
    // Kept at least 1 because HitTest and paintEvent divide by lineHeight, and Measure divides by
    // tabWidth.
    lineHeight = std::max(1, metrics.height());
    tabWidth = std::max(1, 8 * metrics.averageCharWidth());
    // One cached advance per UTF-16 code unit, where -1 means not measured yet. The cache is reset
    // here because a new font has other widths.
    advances.assign(0x10000, -1);
}

int TMsgText::Advance(QChar c) const
{
    // Measures c once with the current font and keeps the result for every later call.
    int& width = advances[c.unicode()];
    if (width < 0)
        width = QFontMetrics(textFont).horizontalAdvance(c);
    return width;
}

// Width of the first n characters at p. Each tab moves to the next multiple of tabWidth counted
// from p, so p must be a line start for tabs to land right. With tabWidth 40, a tab at x 50 ends
// at 80 and a tab at x 80 ends at 120. Known widths are read straight from the cache; only unknown
// ones go through Advance.
int TMsgText::Measure(const QChar* p, int n) const
{
    const int* known = advances.data();
    int x = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\t') {
            x = (x / tabWidth + 1) * tabWidth;
            continue;
        }
        const int width = known[c];
        x += width >= 0 ? width : Advance(p[i]);
    }
    return x;
}

int TMsgText::LineLength(int line) const
{
    const int start = LineStart(line);
    // The last line runs to the end of display; every other line ends where the next begins.
    // Either way the line end is dropped.
    const int end = line + 1 < LineCount() ? LineStart(line + 1) : int(display.size());
    return WithoutLineEnd(display.constData() + start, end - start);
}

QString TMsgText::LineText(int line) const
{
    return display.mid(LineStart(line), LineLength(line));
}

// The x of a column from the text's left edge, without Origin.
int TMsgText::ColumnX(int line, int column) const
{
    return Measure(display.constData() + LineStart(line), column);
}

// Returns how many of the length characters at p fit on one line of the widget's width; total is
// the width of all of them plus Margin. It searches the break characters by interpolation. With
// total 400, width 200 and 80 characters, the first guess is column 40, moved left to the nearest
// break. Each measured guess then raises lo if it fits or lowers hi if it does not, until the two
// meet.
int TMsgText::BreakParagraph(const QChar* p, int length, int total) const
{
    const int w = width();
    int lo = 0;
    int loWidth = 0;
    int hi = length;
    int hiWidth = total;
    int n = 0;
    while (lo < hi) {
        const int64_t span = int64_t(hiWidth) - loWidth;
        // Guesses where width w falls, assuming widths grow evenly between lo and hi. The 64-bit
        // product keeps long paragraphs from overflowing int.
        n = span > 0 ? int(lo + int64_t(hi - lo) * (w - loWidth) / span) : lo;
        // Kept at most length-1 so that p[n] exists; the guess then backs off to a break
        // character, or down to lo.
        n = std::clamp(n, lo, std::max(lo, length - 1));
        while (n > lo && !IsBreak(p[n]))
            --n;
        // The line would end after p[n], so n + 1 characters are measured.
        const int r = Measure(p, n + 1) + Margin;
        if (r > w) {
            // If backing off left n at or past hi, there is no new break in between, and the
            // search ends at lo.
            if (n < hi) {
                hi = n;
                hiWidth = r;
            } else {
                hi = lo;
                n = lo;
            }
        } else if (lo < n) {
            lo = n;
            loWidth = r;
        } else {
            // A guess that fits but cannot move past lo ends the search at lo.
            hi = lo;
        }
    }
    if (n > 0)
        return n + 1;
    // No break fitted, or only one at column 0. Characters are then taken one by one while they
    // fit, but always at least one, so Layout advances even when a single character is wider than
    // the widget.
    int take = 1;
    int x = Advance(p[0]);
    while (take < length) {
        const int next = p[take] == u'\t' ? (x / tabWidth + 1) * tabWidth : x + Advance(p[take]);
        if (next + Margin > w)
            break;
        x = next;
        ++take;
    }
    return take;
}

// Rebuilds lines and links for the current width. Each paragraph, up to and including its '\n', is
// wrapped while its remaining width plus Margin exceeds the width, and the last piece keeps the
// line end. widestParagraph records unwrapped widths and widestLine the widest line laid out, both
// with Margin, so resizeEvent can tell when a new layout is needed.
void TMsgText::Layout()
{
    lineStarts.clear();
    links.clear();
    widestLine = 0;
    widestParagraph = 0;
    laidOutWidth = width();
    const QChar* data = display.constData();
    const int size = int(display.size());
    int pos = 0;
    while (pos < size) {
        int end = int(display.indexOf(u'\n', pos));
        end = end < 0 ? size : end + 1;
        int content = WithoutLineEnd(data + pos, end - pos);
        const bool hasTabs = QStringView(data + pos, content).contains(u'\t');
        int total = Measure(data + pos, content) + Margin;
        widestParagraph = std::max(widestParagraph, total);
        while (total > width() && content > 0) {
            const int take = BreakParagraph(data + pos, content, total);
            const int takenWidth = Measure(data + pos, take);
            AppendLine(pos, take);
            widestLine = std::max(widestLine, takenWidth + Margin);
            pos += take;
            content -= take;
            // Without tabs widths add up; with them the rest is measured again.
            total = hasTabs ? Measure(data + pos, content) + Margin : total - takenWidth;
        }
        // The last piece holds the rest of the paragraph with its line end. Nothing is added when
        // wrapping took the whole paragraph and no line end follows.
        if (end > pos) {
            AppendLine(pos, end - pos);
            widestLine = std::max(widestLine, total);
        }
        pos = end;
    }
    // The line count and line lengths may have changed, so caret and anchor are pulled back inside
    // the text.
    caret = Clamped(caret);
    anchor = Clamped(anchor);
    FitHeight();
    update();
}

void TMsgText::AppendLine(int start, int length)
{
    lineStarts.push_back(start);
    if (!linkDetection)
        return;
    // The line's end is known only here: the next line has not begun yet.
    FindLinksIn(LineCount() - 1, WithoutLineEnd(display.constData() + start, length));
}

// Patterns run on text rather than display, so a rotated view still shows its real links.
// Positions are measured on display, which has the same length, because display is what is drawn.
// Lines arrive in increasing order, so AddLink's list stays sorted by line.
void TMsgText::FindLinksIn(int line, int length)
{
    const QStringView original(text.constData() + LineStart(line), length);
    if (!MayHoldLink(original))
        return;
    const QChar* shown = display.constData() + LineStart(line);
    for (TLinkMatch& match : FindLinks(LinkSubject(original))) {
        THyperLink link;
        link.kind = match.kind;
        link.line = line;
        link.startColumn = match.startColumn;
        link.endColumn = match.endColumn;
        const int left = Measure(shown, match.startColumn) + Origin;
        const int right = Measure(shown, match.endColumn) + Origin;
        // The rectangle spans the link's drawn characters over the full line height, in the text
        // coordinates that LinkAt and mouse points use.
        link.rect = QRect(QPoint(left, LineTop(line)), QPoint(right - 1, LineTop(line + 1) - 1));
        link.text = std::move(match.text);
        AddLink(links, std::move(link));
    }
}

// The height is capped at QWIDGETSIZE_MAX. When the text is taller, the height stays at the cap,
// and fittedHeight detects a changed text height so the clamp of shownTop and heightChanged are
// not skipped.
void TMsgText::FitHeight()
{
    const int full = TextHeight();
    const int wanted = std::min(full, QWIDGETSIZE_MAX);
    if (height() == wanted && fittedHeight == full)
        return;
    // shownTop stays between 0 and full-wanted, so the widget never slides past the end of the
    // text.
    MoveStretch(std::clamp(shownTop, 0, full - wanted));
    resize(width(), wanted);
    fittedHeight = full;
    emit heightChanged();
}

void TMsgText::SetShownTop(int top)
{
    MoveStretch(std::clamp(top, 0, std::max(0, TextHeight() - height())));
}

// Moving the widget by the change in shownTop keeps y() - shownTop, the text's place in the
// parent, fixed; only the window onto the text moves.
void TMsgText::MoveStretch(int top)
{
    if (top == shownTop)
        return;
    move(x(), y() + top - shownTop);
    shownTop = top;
    update();
}

// Lays out again only when the wrapping must change. Given a widest paragraph of 600 and a widest
// line of 480, narrowing to 490 keeps the layout, narrowing to 470 redoes it, and growing to 550
// redoes it because a paragraph still wraps and its lines can take more text.
void TMsgText::resizeEvent(QResizeEvent* event)
{
    const int oldWidth = event->oldSize().width();
    const int newWidth = width();
    if (newWidth == oldWidth || newWidth == laidOutWidth)
        return;
    const bool grew = newWidth > oldWidth;
    // When no new layout is needed, only laidOutWidth is updated, so the same width is not
    // examined again.
    if (newWidth < widestLine ||
        (grew && (newWidth < widestParagraph || widestLine < widestParagraph)))
        Layout();
    else
        laidOutWidth = newWidth;
    // The border follows the right edge.
    if (grew && oldWidth > 0)
        update(QRect(oldWidth - 2, 0, newWidth - oldWidth + 2, height()));
    else
        update(QRect(newWidth - 1, 0, 1, height()));
}

// Columns are clamped to the length without the line end, so a place never falls inside CR or LF.
// With no lines, a default place is returned.
TMsgText::TPlace TMsgText::Clamped(TPlace place) const
{
    if (LineCount() == 0)
        return {};
    place.line = std::clamp(place.line, 0, LineCount() - 1);
    place.column = std::clamp(place.column, 0, LineLength(place.line));
    return place;
}

// Finds the line from y, then binary-searches for the largest column whose left edge is at or left
// of x. It moves one column right when x is nearer that character's right edge: a character from
// 40 to 50 clicked at 46 gives the column after it.
TMsgText::TPlace TMsgText::HitTest(QPoint point) const
{
    if (LineCount() == 0)
        return {};
    const int line = std::clamp((point.y() - Origin) / lineHeight, 0, LineCount() - 1);
    const QChar* p = display.constData() + LineStart(line);
    int lo = 0;
    int hi = LineLength(line);
    const int x = point.x() - Origin;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (Measure(p, mid) <= x)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo < LineLength(line)) {
        const int left = Measure(p, lo);
        const int right = Measure(p, lo + 1);
        if (x - left > right - x)
            ++lo;
    }
    return {line, lo};
}

// Returns the first link whose rectangle holds the point; the point is in text coordinates.
const THyperLink* TMsgText::LinkAt(QPoint point) const
{
    for (const THyperLink& link : links) {
        if (link.rect.contains(point))
            return &link;
    }
    return nullptr;
}

// Copies from text, so a rotated view copies the decoded text, and drops every CR. The ends are
// the offsets of the clamped anchor and caret.
QString TMsgText::SelectedText() const
{
    const int a = Offset(Clamped(anchor));
    const int b = Offset(Clamped(caret));
    if (LineCount() == 0 || a == b)
        return QString();
    QString selected = text.mid(std::min(a, b), std::abs(a - b));
    selected.remove(u'\r');
    return selected;
}

void TMsgText::Select(TPlace from, TPlace to)
{
    anchor = Clamped(from);
    caret = Clamped(to);
    update();
}

void TMsgText::Copy()
{
    const QString selected = SelectedText();
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

// Collapses the selection at the caret, because a new layout changes which lines and columns
// exist.
void TMsgText::SwitchFont()
{
    monospaced = !monospaced;
    ChooseFont();
    anchor = caret;
    Layout();
}

// display is rebuilt from text each time, so toggling twice restores the original. Only display is
// rotated; links and copying still use text.
void TMsgText::SwitchRotation()
{
    rotated = !rotated;
    display = text;
    if (rotated) {
        for (QChar& c : display)
            c = Rotated(c);
    }
    anchor = caret;
    Layout();
}

// On one line, only the span between the two x positions is repainted, widened to cover the
// 2-pixel caret drawn at x-1. Across lines, every line between is repainted at full width.
void TMsgText::RepaintBetween(TPlace a, TPlace b)
{
    if (a.line == b.line) {
        const int x1 = ColumnX(a.line, a.column) + Origin;
        const int x2 = ColumnX(b.line, b.column) + Origin;
        UpdateText(QRect(QPoint(std::min(x1, x2) - 2, LineTop(a.line)),
                         QPoint(std::max(x1, x2) + 1, LineTop(a.line + 1) - 1)));
        return;
    }
    const int first = std::min(a.line, b.line);
    const int last = std::max(a.line, b.line);
    UpdateText(QRect(0, LineTop(first), width(), LineTop(last + 1) - LineTop(first)));
}

// Converts text coordinates to widget coordinates, the reverse of TextPoint.
void TMsgText::UpdateText(const QRect& area)
{
    update(area.translated(0, -shownTop));
}

// The part of this widget that the scroller shows, in text coordinates.
QRect TMsgText::VisibleText(const TTextScroller& scroller) const
{
    return scroller.VisiblePart(this).translated(0, shownTop);
}

// Repaints only what changes. When the selection collapses, the old selection is repainted; then
// the span between the old and new caret, which is also what an extended selection gains or loses.
void TMsgText::MoveCaret(TPlace to, bool extend)
{
    const TPlace oldCaret = caret;
    const TPlace oldAnchor = anchor;
    caret = Clamped(to);
    if (!extend) {
        anchor = caret;
        if (oldAnchor != oldCaret)
            RepaintBetween(oldAnchor, oldCaret);
    }
    RepaintBetween(oldCaret, caret);
}

// atTop compares the caret line's top with the view's top; otherwise its bottom is compared with
// the view's bottom. ScrollToShow takes widget coordinates, hence the minus shownTop.
void TMsgText::KeepCaretVisible(bool atTop)
{
    TTextScroller* scroller = ScrollerOf(*this);
    if (!scroller || LineCount() == 0)
        return;
    const QRect visible = VisibleText(*scroller);
    const int top = LineTop(caret.line);
    const int bottom = LineTop(caret.line + 1);
    if (atTop ? top < visible.top() : bottom > visible.bottom() + 1)
        scroller->ScrollToShow(this, top - shownTop, bottom - shownTop, atTop);
}

// Moves left over separators, then over word characters, stopping at the first separator after a
// word or at a line start once a word has been passed. With the caret at the end of "foo bar", it
// stops before "b". Before any word is passed, it steps to the end of the line above.
TMsgText::TPlace TMsgText::WordLeft(TPlace from) const
{
    TPlace p = from;
    bool passedWord = false;
    for (;;) {
        if (p.column == 0) {
            if (p.line == 0 || passedWord)
                return p;
            p = {p.line - 1, LineLength(p.line - 1)};
            continue;
        }
        const QChar before = text[LineStart(p.line) + p.column - 1];
        if (IsWordSeparator(before) && passedWord)
            return p;
        passedWord = passedWord || !IsWordSeparator(before);
        --p.column;
    }
}

// Steps right one column at a time, crossing line ends, and stops at the first word start: a
// non-separator at column 0 or after a separator. Line-end positions are passed over, except the
// end of the last line, where it stops.
TMsgText::TPlace TMsgText::WordRight(TPlace from) const
{
    TPlace p = from;
    for (;;) {
        if (p.column >= LineLength(p.line)) {
            if (p.line + 1 >= LineCount())
                return p;
            p = {p.line + 1, 0};
        } else {
            ++p.column;
        }
        if (p.column >= LineLength(p.line))
            continue;
        const int at = LineStart(p.line) + p.column;
        const bool afterSeparator = p.column == 0 || IsWordSeparator(text[at - 1]);
        if (!IsWordSeparator(text[at]) && afterSeparator)
            return p;
    }
}

void TMsgText::keyPressEvent(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    TTextScroller* scroller = ScrollerOf(*this);
    // With no lines, only the page keys act; every other key goes to QWidget.
    if (LineCount() == 0 && event->key() != Qt::Key_PageUp && event->key() != Qt::Key_PageDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    TPlace to = caret;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (scroller)
            scroller->ScrollBy(event->key() == Qt::Key_PageUp ? TTextScroller::PageUp
                                                              : TTextScroller::PageDown);
        return;
    case Qt::Key_End:
        // Ctrl moves to the last or first line and keeps the column, which MoveCaret clamps; Shift
        // extends the selection instead of collapsing it.
        if (control)
            to.line = LineCount() - 1;
        else
            to.column = LineLength(to.line);
        MoveCaret(to, shift);
        if (control)
            KeepCaretVisible(false);
        return;
    case Qt::Key_Home:
        if (control)
            to.line = 0;
        else
            to.column = 0;
        MoveCaret(to, shift);
        if (control)
            KeepCaretVisible(true);
        return;
    case Qt::Key_Left:
        if (control)
            to = WordLeft(to);
        else if (to.column > 0)
            --to.column;
        else if (to.line > 0)
            to = {to.line - 1, LineLength(to.line - 1)};
        MoveCaret(to, shift);
        return;
    case Qt::Key_Right:
        if (control)
            to = WordRight(to);
        else if (to.column < LineLength(to.line))
            ++to.column;
        else if (to.line + 1 < LineCount())
            to = {to.line + 1, 0};
        MoveCaret(to, shift);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool up = event->key() == Qt::Key_Up;
        // Up and Down keep the column, clamped to the new line's length, and scroll one line when
        // the caret line leaves the view.
        to.line = std::clamp(to.line + (up ? -1 : 1), 0, LineCount() - 1);
        MoveCaret(to, shift);
        if (scroller) {
            const QRect visible = VisibleText(*scroller);
            if (up && LineTop(caret.line) < visible.top())
                scroller->ScrollBy(TTextScroller::LineUp);
            else if (!up && LineTop(caret.line + 1) > visible.bottom() + 1)
                scroller->ScrollBy(TTextScroller::LineDown);
        }
        return;
    }
    // Ctrl+C and Ctrl+Insert copy; F and Q without Ctrl switch the font and the rotation. Any
    // other combination falls through to QWidget.
    case Qt::Key_Insert:
    case Qt::Key_C:
        if (control) {
            Copy();
            return;
        }
        break;
    case Qt::Key_F:
        if (!control) {
            SwitchFont();
            return;
        }
        break;
    case Qt::Key_Q:
        if (!control) {
            SwitchRotation();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

// Brings the caret into view after the scroller moved by action, unless its line is already fully
// visible. The selection is extended while Shift is held.
void TMsgText::FollowScroll(TTextScroller::Action action)
{
    TTextScroller* scroller = ScrollerOf(*this);
    if (!scroller || LineCount() == 0)
        return;
    const QRect visible = VisibleText(*scroller);
    const int v = visible.height();
    const auto top = [&](int line) { return LineTop(line); };
    const auto bottom = [&](int line) { return LineTop(line + 1); };
    const int L = caret.line;
    if (top(L) >= visible.top() && bottom(L) <= visible.bottom() + 1)
        return;
    TPlace to = caret;
    const int last = LineCount() - 1;
    switch (action) {
    case TTextScroller::LineUp:
        to.line = std::max(0, L - 1);
        break;
    case TTextScroller::LineDown:
        to.line = std::min(last, L + 1);
        break;
    case TTextScroller::PageUp:
        while (to.line > 0 && (top(to.line - 1) + bottom(to.line - 1)) / 2 > top(L) - v)
            --to.line;
        break;
    case TTextScroller::PageDown:
        while (to.line < last && (top(to.line + 1) + bottom(to.line + 1)) / 2 < top(L) + v)
            ++to.line;
        break;
    // Picks the first line that starts inside the view, then backs up until that line's bottom is
    // inside the view too.
    case TTextScroller::Thumb:
    case TTextScroller::FocusMoved:
        while (to.line < last && top(to.line) < visible.top())
            ++to.line;
        while (to.line > 0 && bottom(to.line) > visible.bottom() + 1)
            --to.line;
        break;
    }
    MoveCaret(to, QApplication::keyboardModifiers() & Qt::ShiftModifier);
}

// Converts widget coordinates to text coordinates.
QPoint TMsgText::TextPoint(const QMouseEvent& event) const
{
    return event.position().toPoint() + QPoint(0, shownTop);
}

void TMsgText::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // A press sets caret and anchor together; moves with the button held then extend the selection
    // from there.
    dragging = true;
    MoveCaret(HitTest(TextPoint(*event)), false);
}

void TMsgText::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = TextPoint(*event);
    if (dragging && (event->buttons() & Qt::LeftButton)) {
        setCursor(Qt::IBeamCursor);
        MoveCaret(HitTest(point), true);
        return;
    }
    setCursor(LinkAt(point) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void TMsgText::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging)
        return;
    dragging = false;
    // A drag that selected text does not count as a click on a link.
    if (caret != anchor)
        return;
    if (const THyperLink* link = LinkAt(TextPoint(*event))) {
        // Layout clears and refills links, so acting works on a copy rather than a pointer into
        // that list.
        const THyperLink clicked = *link;
        ActOnLink(clicked);
    }
}

// Mail links open a new message to the address, with any "mailto:" prefix removed. News links go
// to the main window's group named after "news:", and fall through to the browser path when there
// is no main window or it reports failure. Other links go to the viewer configured for Text/HTML,
// with its command line split and the link appended, or to the system's default handler when no
// viewer is set. A failed start shows an error box.
void TMsgText::ActOnLink(const THyperLink& link)
{
    if (link.kind == THyperLink::Mail) {
        const SubString recipient =
            link.text.Left(7) == "mailto:" ? link.text.Mid(7) : SubString(link.text);
        OpenSendWindow(window(), std::make_unique<TOutMsg>(recipient));
        return;
    }
    if (link.kind == THyperLink::News) {
        TFoldersWnd* main = TFoldersWnd::Instance();
        if (main && main->ShowNewsgroup(link.text.Mid(5)))
            return;
    }
    String program;
    String extension;
    LookupViewer("Text/HTML", program, extension);
    if (program.IsEmpty()) {
        ShellOpen(link.text);
        return;
    }
    std::vector<String> arguments = SplitCommandLine(program);
    arguments.push_back(link.text);
    if (StartDetached(arguments) < StartSucceeded)
        ThePrompter().MessageBox(FormatText(CouldNotRunText, {program + " " + link.text}),
                                 LoadText(ProductName), Mb::IconError | Mb::Ok);
}

// The caret is drawn only while the widget has focus, so its spot is repainted on both focus
// changes.
void TMsgText::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    RepaintBetween(caret, caret);
}

void TMsgText::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    RepaintBetween(caret, caret);
}

// Translating by -shownTop lets everything be drawn in text coordinates, and the update rect is
// converted the same way. The frame encloses the whole text height, and only the lines crossing
// the update rect are drawn.
void TMsgText::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.translate(0, -shownTop);
    const QRect update = event->rect().translated(0, shownTop);
    painter.fillRect(update, palette().color(QPalette::Base));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, TextHeight() - 1);
    if (LineCount() == 0)
        return;
    painter.setFont(textFont);
    const int first = std::clamp((update.top() - Origin) / lineHeight, 0, LineCount() - 1);
    const int last = std::clamp((update.bottom() - Origin) / lineHeight, 0, LineCount() - 1);
    for (int line = first; line <= last; ++line)
        DrawLine(painter, line, update);
    if (hasFocus()) {
        const int x = ColumnX(caret.line, caret.column) + Origin - 1;
        painter.fillRect(x, LineTop(caret.line), 2, lineHeight,
                         palette().color(QPalette::WindowText));
    }
}

// Cuts the line at link edges and selection ends, then draws each run in the selection, link or
// text colour, with links underlined two pixels above the next line. Selection ends outside the
// line add no cut, and a run counts as selected only when it lies wholly inside the selection.
void TMsgText::DrawLine(QPainter& painter, int line, const QRect& update) const
{
    const QString shown = LineText(line);
    const int length = int(shown.size());
    const int start = LineStart(line);
    const int selA = std::min(Offset(anchor), Offset(caret)) - start;
    const int selB = std::max(Offset(anchor), Offset(caret)) - start;

    std::vector<int> cuts = {0, length};
    // Links are sorted by line, so equal_range yields exactly this line's links.
    const auto lineLinks = std::equal_range(
        links.begin(), links.end(), THyperLink{THyperLink::Web, line, 0, 0, {}, {}},
        [](const THyperLink& a, const THyperLink& b) { return a.line < b.line; });
    for (auto l = lineLinks.first; l != lineLinks.second; ++l) {
        cuts.push_back(std::min(l->startColumn, length));
        cuts.push_back(std::min(l->endColumn, length));
    }
    for (int s : {selA, selB}) {
        if (s > 0 && s < length)
            cuts.push_back(s);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    const QFontMetrics metrics(textFont);
    const int top = LineTop(line);
    const int baseline = top + metrics.ascent();
    const QPalette& colours = palette();
    int x = Origin;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int a = cuts[i];
        const int b = cuts[i + 1];
        // Tab stops count from the start of the line, so the run ends where
        // the line's first b characters end.
        const int xEnd = Origin + Measure(shown.constData(), b);
        const bool selected = a >= selA && b <= selB && selA < selB;
        const THyperLink* link = nullptr;
        // A run that lies inside several links takes the last of them.
        for (auto l = lineLinks.first; l != lineLinks.second; ++l) {
            if (a >= l->startColumn && b <= l->endColumn)
                link = &*l;
        }
        // Runs wholly outside the update rect are not drawn, but x still moves past them.
        if (xEnd > update.left() && x <= update.right()) {
            if (selected) {
                painter.fillRect(x, top, xEnd - x, lineHeight, colours.color(QPalette::Highlight));
                painter.setPen(colours.color(QPalette::HighlightedText));
            } else {
                painter.setPen(link ? QColor(0, 0, 255) : colours.color(QPalette::Text));
            }
            // Each character at the place measuring gives it, so that the
            // caret, the selection and the links fit the drawn text.
            int charX = x;
            for (int c = a; c < b; ++c) {
                const QChar ch = shown[c];
                if (ch == u'\t') {
                    charX = Origin + Measure(shown.constData(), c + 1);
                    continue;
                }
                // A surrogate pair is drawn as one glyph and advanced by the widths of both
                // halves.
                const bool pair = ch.isHighSurrogate() && c + 1 < b;
                if (charX <= update.right())
                    painter.drawText(charX, baseline, QString(shown.constData() + c, pair ? 2 : 1));
                charX += Advance(ch) + (pair ? Advance(shown[c + 1]) : 0);
                c += pair ? 1 : 0;
            }
            if (link) {
                painter.setPen(QColor(0, 0, 255));
                const int y = LineTop(line + 1) - 2;
                painter.drawLine(x, y, xEnd - 1, y);
            }
        }
        x = xEnd;
    }
}
