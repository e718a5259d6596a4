#pragma once

#include "ui/widgets/TGrayDialog.h"

#include <vector>

class TExtListBox;
class TFolder;
class TFolderListBox;

// Chooses the folder a message moves to ("Move Message"): the folders of the
// main folder list that take messages from the current folder, by name. OK
// needs a folder chosen.
class TMoveMessageDlg : public TGrayDialog
{
    Q_OBJECT

public:
    TMoveMessageDlg(QWidget* parent, const TFolderListBox& folderList, const TFolder* current);

    void Command(int id) override;
    // The folder chosen; valid after the dialog ended with OK.
    TFolder* Destination() const { return destination; }
    TExtListBox& List() const { return *list; }

private:
    TFolder* SelectedFolder() const;

    TExtListBox* list;
    std::vector<TFolder*> folders; // a row's data is its index here
    TFolder* destination = nullptr;
};
