/*
 * Shows the folder objects handed to it as owner-drawn rows, and maps rows back to folders by
 * casting the stored item pointers. DrawItem lays out each row from left to right: a folder or
 * newsgroup picture, the new-mail mark when there is new mail, then the name clipped to the space
 * left. A right-click selects the row under the pointer and asks the owning window to show that
 * folder's menu. During a message drag the owner sets a drop row, which paintEvent frames on top
 * of the normal painting.
 */
#include "ui/main/TFolderListBox.h"

#include "core/drawing/TItemPainter.h"
#include "store/folders/TFolder.h"
#include "ui/main/TFoldersWnd.h"
#include "ui/widgets/TQtItemPainter.h"

#include <QContextMenuEvent>
#include <QPainter>

namespace {
constexpr TColor EmptyFolderGrey = Rgb(128, 128, 128);
constexpr int NameGap = 2;
} // namespace

TFolderListBox::TFolderListBox(TFoldersWnd& owner, QWidget* parent)
    : TOwnerDrawListBox(parent, false, true), owner(owner)
{
}

void TFolderListBox::AddFolder(TFolder* folder)
{
    AddItem(folder);
}

TFolder* TFolderListBox::FolderAt(int index) const
{
    return static_cast<TFolder*>(ItemAt(index));
}

TFolder* TFolderListBox::SelectedFolder() const
{
    return FolderAt(SelectedIndex());
}

void TFolderListBox::RepaintFolder(const TFolder* folder)
{
    RepaintItem(IndexOf(folder));
}

void TFolderListBox::DrawItem(TItemPainter& painter, const TItemDrawState& state, int index)
{
    const TFolder* folder = FolderAt(index);
    if (!folder)
        return;
    const char* picture = folder->IsNewsFolder()
                              ? (state.selected ? "bmpNewsOpen" : "bmpNews")
                              : (state.selected ? "bmpFolderOpen" : "bmpFolderClosed");
    // Grey on the highlight colour could not be read: a selected row keeps
    // the highlight's own text colour.
    if (folder->IsEmpty() && !state.selected)
        painter.SetTextColor(EmptyFolderGrey);
    // x moves right past the picture, and past the new-mail mark when it is drawn, so the name
    // always starts after whatever was drawn before it.
    int x = state.rect.left;
    painter.DrawBitmap(picture, x, state.rect.top);
    x += painter.BitmapSize(picture).width;
    if (folder->HasNewMessages()) {
        painter.DrawMaskedBitmap("bmpNew", "bmpNewMask", x, state.rect.top);
        x += painter.BitmapSize("bmpNew").width;
    }
    // The name is clipped to the rest of the row, while its text starts NameGap pixels further
    // right.
    const TRect rest{x, state.rect.top, state.rect.right, state.rect.bottom};
    painter.DrawText(x + NameGap, state.rect.top, folder->Name(), rest,
                     TItemPainter::Opaque | TItemPainter::Clipped);
}

void TFolderListBox::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    SelectRowUnder(*event);
    // No menu appears when no folder is selected after SelectRowUnder has run.
    if (const TFolder* folder = SelectedFolder()) {
        int index = 0;
        const int menu = folder->GetFolderMenu(index);
        owner.ShowContextMenu(menu, index, event->globalPos());
    }
}

void TFolderListBox::SetDropHighlight(int index)
{
    // Repeated calls with the same row cause no repaint, for example while the pointer moves
    // within one row.
    if (index == dropHighlight)
        return;
    dropHighlight = index;
    viewport()->update();
}

int TFolderListBox::RowAt(QPoint position) const
{
    if (!viewport()->rect().contains(position))
        return -1;
    const int index = IndexAt(position);
    // An index at or past Count means the position lies below the last row.
    return index < Count() ? index : -1;
}

void TFolderListBox::paintEvent(QPaintEvent* event)
{
    // The frame is drawn after the base painting so it lies over the row. Nothing is framed when
    // ItemRect gives an empty rect.
    TOwnerDrawListBox::paintEvent(event);
    const QRect row = ItemRect(dropHighlight);
    if (row.isEmpty())
        return;
    QPainter painter(viewport());
    TQtItemPainter itemPainter(painter);
    itemPainter.SetTextColor(FromQColor(palette().color(QPalette::Text)));
    itemPainter.DrawFocusRect(FromQRect(row));
}
