#pragma once

class TFolder;
class TListMsg;

// Decides, while a folder is listed, which folder each summary belongs in.
// The mail rules implement it.
class TFolderResolver
{
public:
    virtual ~TFolderResolver() = default;
    // Assigns the summary to the folder it belongs in when that is not its
    // own; true keeps it in the listing of listingFolder.
    virtual bool ResolveFolder(TListMsg& summary, const TFolder* listingFolder) = 0;
};
