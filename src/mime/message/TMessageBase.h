#pragma once

#include "core/strings/String.h"
#include "mime/message/TViewable.h"
#include "mime/streams/substreambuf.h"

#include <iosfwd>
#include <memory>

// Base of every entity, body and text region. It knows where its bytes lie
// in the stream of the object that contains it (for a top-level message: in
// its file) and reads them through a stream buffer of its own making; saving
// and copying are built on that stream.
class TMessageBase : public TViewable
{
public:
    using Position = substreambuf::Position;

    TMessageBase() = default;
    TMessageBase(Position start, Position end);
    // Deletes the temporary file written for a viewer.
    ~TMessageBase() override;
    TMessageBase(const TMessageBase&) = delete;
    TMessageBase& operator=(const TMessageBase&) = delete;

    // Asks for a file name, proposing GetFileName, and writes the content there.
    bool SaveAs() override;
    // Asks for a file name and copies the entity's bytes there unchanged.
    bool SaveRawAs() override;
    // Opens the content with the viewer program of its type.
    bool View() override;

    virtual bool IsViewable() = 0;
    virtual String GetContentType() = 0;
    // Writes the content to path (ANSI). A path that ends in a separator
    // names a directory, and the entity's file name is added to it.
    virtual bool SaveToPath(const SubString& path);
    // Writes the content (decoded where the class knows how); by default the raw bytes.
    virtual bool WriteTo(std::ostream& out);
    // The name proposed when the content is saved; empty by default.
    virtual String GetFileName();
    // A new buffer over exactly the entity's bytes; the caller owns it.
    virtual std::unique_ptr<substreambuf> NewStreamBuf() = 0;

    // Copies the entity's bytes unchanged.
    void CopyRawTo(std::ostream& out);
    // File names here are paths as the file system takes them.
    bool AppendRawToFile(const SubString& fileName);
    // Appends the entity line by line, every complete line ending in CR LF.
    bool AppendLinesToFile(const SubString& fileName);
    // Creates (or empties) the file and writes the content with WriteTo.
    bool WriteToNewFile(const SubString& fileName);

    Position Start() const { return start; }
    Position End() const { return end; }

protected:
    String temporaryFileName; // written for an external viewer
    int viewerInstance = 0;   // the last viewer started for this object, 0 when none
    Position start = 0;       // first byte in the containing stream
    Position end = 0;         // just past the last byte in the same stream
};
