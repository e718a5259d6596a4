#pragma once

#include "ui/widgets/TOwnerDrawListBox.h"

class TFolder;
class TFoldersWnd;

// The folder list of the main window (control 1010): mail folders and
// newsgroups, sorted by the folders' order, each drawn as a folder picture,
// the new-mail mark and the display name (grey for an empty folder). It does
// not own the folders. A right-click opens the selected folder's menu.
class TFolderListBox : public TOwnerDrawListBox
{
    Q_OBJECT

public:
    TFolderListBox(TFoldersWnd& owner, QWidget* parent);

    void AddFolder(TFolder* folder);
    TFolder* SelectedFolder() const;
    TFolder* FolderAt(int index) const;
    // Repaints the folder's row; nothing when it has none.
    void RepaintFolder(const TFolder* folder);

    // Frames a row as the target of a message drag; -1 removes the frame.
    void SetDropHighlight(int index);
    int DropHighlight() const { return dropHighlight; }
    // The row under a viewport position among the visible rows, or -1.
    int RowAt(QPoint position) const;

    void DrawItem(TItemPainter& painter, const TItemDrawState& state, int index) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TFoldersWnd& owner;
    int dropHighlight = -1;
};
