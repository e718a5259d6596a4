/*
 * Draws and drives the main window's message list. Each row shows a status bitmap, the date,
 * thread lines with the sender, and the subject; header text is decoded piece by piece, each piece
 * in its character set's font. A draggable vertical edge sets the subject column, and its position
 * is read and written in dialog units under "Window", "Subject pos". A left drag over a mail
 * folder's rows becomes a message drag, reported to the owning TFoldersWnd through DragFeedback,
 * Drop or EndDragFeedback. Keys and double clicks go through the owner's Command, and the reading
 * shortcuts mark rows through MarkRowRead, then call UpdateStatus once.
 */
#include "ui/main/TMsgListBox.h"

#include "core/dates/DateTime.h"
#include "core/drawing/TItemPainter.h"
#include "core/prompter/TWaitCursor.h"
#include "mime/codecs/EncodedWords.h"
#include "mime/message/TRFC822Msg.h"
#include "store/folders/TFolder.h"
#include "store/summaries/TListMsg.h"
#include "ui/application/Resources.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/QtText.h"
#include "uupc/settings/Settings.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cstdint>
#include <ctime>

namespace {

// Dialog units; the constructor turns them into pixels as units * base x / 4.
constexpr int DefaultSubjectPos = 150; // dialog units
// The status bitmap's column; the date column starts right after it.
constexpr int MarkWidth = 16;
// How far x moves for each thread level drawn.
constexpr int ThreadLineWidth = 8;
// The subject clip ends here even on a wider row.
constexpr int SubjectEnd = 900;

// A header text drawn piece by piece, each in the font of its character set.
class TPainterText : public THeaderDisplayItem
{
public:
    TPainterText(TItemPainter& painter, int x, int y, const TRect& clip)
        : painter(painter), x(x), y(y), clip(clip)
    {
    }

    // The charset is reset after each piece so later drawing uses the default font. x moves to
    // where DrawText stopped, so the next piece continues the line.
    void AddPiece(const SubString& piece, const SubString& charset) override
    {
        painter.SetCharset(charset, charset);
        x = painter.DrawText(x, y, piece, clip, TItemPainter::Clipped | TItemPainter::Elided);
        painter.SetCharset(SubString(), SubString());
    }

private:
    TItemPainter& painter;
    int x;
    int y;
    TRect clip;
};

void DrawHeaderText(TItemPainter& painter, int x, int y, const TRect& clip, const SubString& text)
{
    TPainterText item(painter, x, y, clip);
    DecodeHeaderForDisplay(item, text);
}

// The order sets precedence: deleted or discarded beats moved, and moved beats read state.
// Outgoing and read messages get the blank bitmap; only unread incoming ones get the new bitmap.
const char* StatusPicture(const TRFC822Msg& message, const char*& mask)
{
    if (message.IsDeleted() || message.IsDiscarded()) {
        mask = "bmpDeletedMask";
        return "bmpDeleted";
    }
    if (message.MoveTarget()) {
        mask = "bmpMovedMask";
        return "bmpMoved";
    }
    if (!message.IsIncoming() || message.IsRead()) {
        mask = "bmpBlank16x16Mask";
        return "bmpBlank16x16";
    }
    mask = "bmpNewMask";
    return "bmpNew";
}

// The widest date the list shows, in the locale's form.
String SampleDateText()
{
    std::tm tm{};
    ScanDate("2000-09-29 20:00", "ymdhm", tm);
    // -1 lets MakeLocalTime decide whether daylight saving applies to the sample.
    tm.tm_isdst = -1;
    return FormatDateTime(MakeLocalTime(tm));
}

} // namespace

TMsgListBox::TMsgListBox(TFoldersWnd& owner, QWidget* parent)
    : TOwnerDrawListBox(parent, false, false), owner(owner)
{
    setObjectName(QStringLiteral("TMsgListBox"));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // For example, 150 units with a base x of 8 give 150 * 8 / 4 = 300 pixels.
    const auto units = uint16_t(ReadInt("Window", "Subject pos", DefaultSubjectPos));
    subjectPos = uint16_t(uint16_t(units * owner.BaseUnits().x) / 4);
    // The width includes one leading and two trailing spaces around the sample date.
    dateWidth = fontMetrics().horizontalAdvance(ToQString(" " + SampleDateText() + "  "));
}

TMsgListBox::~TMsgListBox()
{
    EmptyList();
    // Stores the edge back in units, e.g. 300 * 4 / 8 = 150. Nothing is written when base x is
    // zero, which would divide by zero.
    const int baseX = owner.BaseUnits().x;
    if (baseX > 0)
        WriteInt("Window", "Subject pos", subjectPos * 4 / baseX, DefaultSubjectPos);
}

void TMsgListBox::EmptyList()
{
    TFolder* listed = folder;
    // Only a folder that had rows is committed.
    const bool hadRows = Count() > 0;
    // The rows go first: committing drops the summaries they point to.
    folder = nullptr;
    ClearList();
    if (listed && hadRows) {
        const TWaitCursor wait;
        listed->Commit();
    }
    // The selection is gone, so Reply and Forward must be re-evaluated.
    owner.UpdateButtons();
}

void TMsgListBox::SetRows(TFolder* listed, const std::vector<TListMsg*>& rows)
{
    folder = listed;
    AddItems(std::vector<TOwnerDrawListBoxItem*>(rows.begin(), rows.end()));
}

TListMsg* TMsgListBox::SummaryAt(int index) const
{
    return static_cast<TListMsg*>(ItemAt(index));
}

TListMsg* TMsgListBox::SelectedSummary() const
{
    return SummaryAt(SelectedIndex());
}

void TMsgListBox::RepaintSummary(const TListMsg* summary)
{
    RepaintItem(IndexOf(summary));
}

void TMsgListBox::DrawItem(TItemPainter& painter, const TItemDrawState& state, int index)
{
    const TListMsg* summary = SummaryAt(index);
    TRFC822Msg* message = summary ? summary->DisplayedMessage() : nullptr;
    // A row without a displayed message is left blank.
    if (!message)
        return;
    const TRect& row = state.rect;
    const char* mask = nullptr;
    const char* picture = StatusPicture(*message, mask);
    painter.DrawMaskedBitmap(picture, mask, row.left, row.top);

    const TRect dateClip{row.left + MarkWidth, row.top, row.left + MarkWidth + dateWidth,
                         row.bottom};
    painter.DrawText(row.left + MarkWidth, row.top, " " + message->DateText() + "\t", dateClip,
                     TItemPainter::Clipped, dateWidth);

    const TRect senderClip{row.left + MarkWidth + dateWidth, row.top, row.left + subjectPos,
                           row.bottom};
    // When the edge lies left of the date column's end, the sender clip is empty and neither
    // thread lines nor sender are drawn.
    if (!senderClip.IsEmpty()) {
        int x = senderClip.left;
        // x is passed by reference so that the sender starts after the thread lines.
        DrawThreadLines(painter, *summary, x, row.top);
        DrawHeaderText(painter, x, row.top, senderClip, message->SenderDisplay());
    }
    const TRect subjectClip{row.left + subjectPos, row.top,
                            std::min(row.left + SubjectEnd, row.right), row.bottom};
    DrawHeaderText(painter, subjectClip.left, row.top, subjectClip,
                   " " + message->GetListSubject());
}

// A root message draws nothing. For a message with parent P and root R, ancestors is [P, R]. The
// loop draws one bitmap for P, chosen by P's next sibling, then the message's own bitmap, chosen
// by its next sibling, so x moves 16.
void TMsgListBox::DrawThreadLines(TItemPainter& painter, const TListMsg& summary, int& x, int top)
{
    std::vector<const TListMsg*> ancestors; // parent first, root last
    for (const TListMsg* up = summary.threadParent; up; up = up->threadParent)
        ancestors.push_back(up);
    if (ancestors.empty())
        return;
    // From the level below the root inwards to the parent.
    for (size_t level = ancestors.size() - 1; level-- > 0;) {
        painter.DrawBitmap(ancestors[level]->nextSibling ? "#61" : "#64", x, top);
        x += ThreadLineWidth;
    }
    painter.DrawBitmap(summary.nextSibling ? "#63" : "#62", x, top);
    x += ThreadLineWidth;
}

bool TMsgListBox::InEdgeBand(QPoint position) const
{
    return position.x() >= subjectPos && position.x() <= subjectPos + EdgeBand;
}

// When the viewport is too narrow, the max wins and the line sits at MinSubjectPos.
int TMsgListBox::ClampEdgeLine(int x) const
{
    return std::max(MinSubjectPos, std::min(x, viewport()->width() - RightMargin));
}

void TMsgListBox::UpdateEdgeHover(QPoint position)
{
    // The split cursor appears only while the frame is the active window.
    const bool frameActive = window()->isActiveWindow();
    if (InEdgeBand(position) && frameActive) {
        if (!edgeHover) {
            edgeHover = true;
            viewport()->setCursor(LoadCursor(CursorId::Split));
        }
    } else {
        EndEdgeHover();
    }
}

void TMsgListBox::EndEdgeHover()
{
    if (!edgeHover)
        return;
    edgeHover = false;
    viewport()->unsetCursor();
}

void TMsgListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // A press in the band starts a column drag. grabOffset keeps the pointer's distance from the
    // line, so the line does not jump when the drag starts.
    if (event->button() == Qt::LeftButton && edgeHover) {
        edgeDragging = true;
        lineX = ClampEdgeLine(subjectPos + 2);
        grabOffset = position.x() - subjectPos - 2;
        viewport()->update();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressPoint = position;
        // Only rows of a mail folder can be dragged onto another folder.
        dragCandidate = folder && folder->IsMailFolder();
    }
    TOwnerDrawListBox::mousePressEvent(event);
    // This runs after the base class, whose handling may have changed the selection.
    owner.UpdateButtons();
}

void TMsgListBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (edgeDragging) {
        lineX = ClampEdgeLine(position.x()) - grabOffset;
        viewport()->update();
        return;
    }
    if (dragging) {
        owner.DragFeedback(event->globalPosition().toPoint());
        return;
    }
    if (dragCandidate && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = position - pressPoint;
        // Moves within the slop still count as a click, not a drag.
        if (std::abs(moved.x()) <= DragSlopX && std::abs(moved.y()) <= DragSlopY)
            return;
        // The press already holds the pointer for the list's viewport until
        // the release; an explicit grab of the list itself would take the
        // release away from the viewport and keep the pointer afterwards.
        dragging = true;
        owner.DragFeedback(event->globalPosition().toPoint());
        return;
    }
    // The hover is tracked only when no button is down, so it does not flicker during a selection
    // drag.
    if (event->buttons() == Qt::NoButton)
        UpdateEdgeHover(position);
    TOwnerDrawListBox::mouseMoveEvent(event);
}

void TMsgListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (edgeDragging) {
        edgeDragging = false;
        // This undoes the +2 applied at the press. Example: edge at 300, press at 305, so lineX =
        // 302 and grabOffset = 3; a release at 405 gives 405 - 3 - 2 = 400, within the clamp.
        subjectPos = ClampEdgeLine(event->position().toPoint().x()) - grabOffset - 2;
        viewport()->update();
        return;
    }
    // Any release ends the chance to start a message drag.
    dragCandidate = false;
    if (dragging) {
        dragging = false;
        owner.Drop(event->globalPosition().toPoint());
        // The press the list saw ends here, outside its rows and its selection.
        setState(NoState);
        return;
    }
    TOwnerDrawListBox::mouseReleaseEvent(event);
}

void TMsgListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class runs first so the row under the pointer is selected before View.
    TOwnerDrawListBox::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && SelectedSummary())
        owner.Command(Cm::View);
}

// Cancels a column drag without changing subjectPos, and tells the owner that a message drag was
// given up.
void TMsgListBox::EndDrags()
{
    if (edgeDragging) {
        edgeDragging = false;
        viewport()->update();
    }
    EndEdgeHover();
    dragCandidate = false;
    if (dragging) {
        dragging = false;
        owner.EndDragFeedback();
    }
}

void TMsgListBox::focusInEvent(QFocusEvent* event)
{
    TOwnerDrawListBox::focusInEvent(event);
    // The pointer may already be over the band when focus returns.
    UpdateEdgeHover(viewport()->mapFromGlobal(QCursor::pos()));
}

void TMsgListBox::focusOutEvent(QFocusEvent* event)
{
    EndDrags();
    TOwnerDrawListBox::focusOutEvent(event);
}

void TMsgListBox::paintEvent(QPaintEvent* event)
{
    TOwnerDrawListBox::paintEvent(event);
    if (!edgeDragging)
        return;
    QPainter painter(viewport());
    // XOR drawing means white drawn twice restores the pixels. The line is redrawn after each base
    // paint while the drag lasts.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(Qt::white);
    painter.drawLine(lineX, 0, lineX, viewport()->height());
}

void TMsgListBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The row under the pointer is selected first, so the menu matches it. A message's popup wins
    // over the folder's list menu, and index is filled in by whichever is asked.
    SelectRowUnder(*event);
    int index = 0;
    int menu = 0;
    if (TListMsg* summary = SelectedSummary(); summary && summary->DisplayedMessage())
        menu = summary->DisplayedMessage()->GetPopupMenu(index);
    else if (folder)
        menu = folder->GetListMenu(index);
    if (menu)
        owner.ShowContextMenu(menu, index, event->globalPos());
}

void TMsgListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // Auto-repeat is ignored, so holding Delete deletes one message.
        if (!event->isAutoRepeat())
            owner.Command(Cm::DeleteMessage);
        return;
    }
    // Return or Enter is consumed even when nothing is selected.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (SelectedSummary())
            owner.Command(Cm::View);
        return;
    }
    if (HandleCharacter(event))
        return;
    TOwnerDrawListBox::keyPressEvent(event);
}

// The characters the list acts on; other printable characters do nothing.
bool TMsgListBox::HandleCharacter(QKeyEvent* event)
{
    // Any single printable character without Ctrl, Alt or Meta returns true even when it does
    // nothing, so the base list's own key handling never sees it.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    // Checked by key, not text: Shift+A marks everything read, and a plain a is swallowed.
    if (event->key() == Qt::Key_A) {
        if (event->modifiers() & Qt::ShiftModifier)
            MarkAllRead();
        return true;
    }
    switch (text.at(0).unicode()) {
    case 'n':
    case 'N':
        SelectNew(+1);
        break;
    case 'p':
    case 'P':
        SelectNew(-1);
        break;
    case ' ':
        ReadAndNext();
        break;
    case 't':
    case 'T':
        ReadThread();
        break;
    default:
        break;
    }
    return true;
}

void TMsgListBox::MarkAllRead()
{
    const TWaitCursor wait;
    // The status is updated once, after every row has been marked.
    for (int index = Count() - 1; index >= 0; --index)
        owner.MarkRowRead(*SummaryAt(index), index);
    owner.UpdateStatus();
}

void TMsgListBox::SelectNew(int step)
{
    // Starts one step from the selection. With no selection (-1), forward begins at row 0 and
    // backward stops at once. SelChange fires only when a new row is found.
    for (int index = SelectedIndex() + step; index >= 0 && index < Count(); index += step) {
        if (SummaryAt(index)->IsNew()) {
            SetSelectedIndex(index);
            emit SelChange();
            return;
        }
    }
}

void TMsgListBox::ReadAndNext()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // Updates are held off so that the mark and the move repaint together.
    setUpdatesEnabled(false);
    owner.MarkRowRead(*SummaryAt(index), index);
    owner.UpdateStatus();
    if (index + 1 < Count()) {
        SetSelectedIndex(index + 1);
        emit SelChange();
    }
    setUpdatesEnabled(true);
}

// The whole thread of the selected message: its outermost ancestor's chain
// of roots with all their replies.
void TMsgListBox::ReadThread()
{
    TListMsg* summary = SelectedSummary();
    if (!summary)
        return;
    // Climbs to the outermost ancestor, then to the first of its siblings.
    while (summary->threadParent)
        summary = summary->threadParent;
    while (summary->prevSibling)
        summary = summary->prevSibling;
    // Each popped entry walks a sibling chain and marks every message in it, pushing each first
    // child so that every reply is reached. The row is -1, so the owner finds it.
    std::vector<TListMsg*> pending{summary};
    while (!pending.empty()) {
        TListMsg* next = pending.back();
        pending.pop_back();
        for (; next; next = next->nextSibling) {
            owner.MarkRowRead(*next);
            if (next->firstChild)
                pending.push_back(next->firstChild);
        }
    }
    owner.UpdateStatus();
}
