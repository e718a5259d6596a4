#pragma once

#include "store/folders/TFolderOfFiles.h"

class TNewsgroups;
struct TOutboxJob;

// The outbox: the user's mail jobs still waiting in the UUCP spool for the
// mail server. Deleting a job deletes its three spool files.
class TOutBox : public TFolderOfFiles
{
public:
    // Reads the spool at once; articles among the jobs become articles of
    // the newsgroups, when there are any.
    explicit TOutBox(const TNewsgroups* newsgroups);

    bool IsEmpty() const override;
    // Reads the spool's command files again.
    void RefreshFromDisk() override;

    // The spool directory holding the command files of the jobs.
    static String CommandDirectory();

private:
    TRFC822Msg* NewJobMessage(const TOutboxJob& job) const;

    const TNewsgroups* newsgroups;
};
