#pragma once

#include "store/folders/TFolder.h"
#include "ui/main/TFolderListBox.h"

// The row of the folder list that shows the folder of that name; -1 when
// none does.
inline int FolderRow(const TFolderListBox& folders, const char* name)
{
    for (int row = 0; row < folders.Count(); ++row) {
        if (folders.FolderAt(row)->Name() == name)
            return row;
    }
    return -1;
}
