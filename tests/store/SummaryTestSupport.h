/*
 * Gives summary tests a folder built in memory. The messages are written to a separator-form file
 * in a temporary directory, read back one by one and summarised. Rows then flattens the resulting
 * list into subject/depth strings for comparison.
 */
#pragma once

#include "core/lists/TDblList.h"
#include "mime/MessageTestSupport.h"
#include "mime/streams/FolderLines.h"
#include "store/summaries/Summaries.h"
#include "store/summaries/SummaryOrder.h"
#include "store/summaries/Threading.h"

#include <string>
#include <vector>

// A separator-form folder file of the given messages (header and body each).
inline std::string FolderText(const std::vector<std::string>& messages)
{
    std::string file;
    for (const std::string& message : messages)
        file += std::string(MailboxSeparator) + "\r\n" + message + "\r\n";
    return file;
}

// A folder file's messages and their summaries, read as the folder does.
class TSummaryFolder
{
public:
    // incoming is passed to every message read.
    explicit TSummaryFolder(const std::vector<std::string>& messageTexts, bool incoming = true)
    {
        WriteFile(dir / "folder", FolderText(messageTexts));
        ifhstream in((dir / "folder").c_str());
        String line;
        // The first line is read ahead; each Read consumes one message and leaves in line the line
        // that follows it, and the loop ends when line comes back empty.
        ReadLine(in, line);
        while (!line.IsEmpty()) {
            auto* message = new TRFC822Msg((dir / "folder").c_str(), incoming);
            message->Read(in, line, false);
            messages.AddTail(message);
        }
        AddSummaries(nullptr, messages, summaries);
    }
    ~TSummaryFolder() { summaries.Clear(); }

    TRFC822Msg* MessageAt(unsigned i) const { return messages.ItemAt(i); }
    TListMsg* SummaryAt(unsigned i) const { return summaries.ItemAt(i); }

    TTempDir dir;
    TDblList<TRFC822Msg> messages;
    TListMsgList summaries;
};

// The list as "subject/depth" rows, in list order.
inline std::vector<std::string> Rows(const TListMsgList& summaries)
{
    std::vector<std::string> rows;
    for (const TListMsg* summary : summaries) {
        // Depth counts threadParent links up to the root, so a root row reads subject/0 and a
        // reply to a reply subject/2.
        int depth = 0;
        for (const TListMsg* up = summary->threadParent; up; up = up->threadParent)
            ++depth;
        rows.push_back(S(summary->DisplayedMessage()->Subject()) + "/" + std::to_string(depth));
    }
    return rows;
}
