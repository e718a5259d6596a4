#pragma once

#include "store/TFolderOfFiles.h"

// The outbox: the user's mail jobs still waiting in the UUCP spool for the
// mail server. Deleting a job deletes its three spool files.
class TOutBox : public TFolderOfFiles
{
public:
    // Reads the spool at once.
    TOutBox();

    bool IsEmpty() const override;
    // Reads the spool's command files again.
    void RefreshFromDisk() override;

    // The spool directory holding the command files of the jobs.
    static String CommandDirectory();
};
