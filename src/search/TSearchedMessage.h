#pragma once

#include "mime/message/TRFC822Msg.h"

#include <memory>
#include <string>

// Where a stored message lies: a byte range of a folder or message file
// (messages of one file share the path).
struct TStoredRange
{
    std::shared_ptr<const std::string> path;
    substreambuf::Position start = 0;
    substreambuf::Position end = 0;
    bool fromLineMode = false;
    TFolderEscape escape = TFolderEscape::None;
};

// A stored message read anew for a search, apart from the objects of the
// folders that list it (those belong to the windows' thread): from its byte
// range, through the folder streams. Positions are those of its own stream,
// which starts at 0.
class TSearchedMessage : public TRFC822Msg
{
public:
    explicit TSearchedMessage(TStoredRange range);

    std::unique_ptr<substreambuf> NewStreamBuf() override;
    // Only the end of its stream ends it.
    bool IsEndLine(const SubString& line) override;
    // Reads the header; false when the message cannot be read.
    bool ReadStored();

private:
    TStoredRange range;
};
