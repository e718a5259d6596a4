#pragma once

#include "core/strings/String.h"

#include <iosfwd>
#include <string>

class TRFC822Msg;

// One extra body part of an outgoing message, written after the text.
class TAttachment
{
public:
    virtual ~TAttachment() = default;
    // Writes the part: its header lines, a blank line and its content.
    virtual void Write(std::ostream& out) = 0;

    String contentType;
    String transferEncoding;
    String disposition;
    String description; // UTF-8

protected:
    // The part header: Content-Type, Content-Disposition, the transfer
    // encoding when there is one, the description when it is not empty, and
    // the blank line.
    void WritePartHeader(std::ostream& out) const;
};

// A file from the disk, classified and encoded when it is written.
class TAttachedFile : public TAttachment
{
public:
    // deleteWhenDone: the file goes with the attachment (a temporary copy).
    TAttachedFile(const SubString& path, bool deleteWhenDone);
    ~TAttachedFile() override;
    // The file at path (UTF-8) is a regular file that can be read; otherwise
    // its file error is shown and the answer is false.
    static bool CanAttach(const SubString& path);
    void Write(std::ostream& out) override;

    bool deleteWhenDone;
    String path;

private:
    // Sets the disposition, and for a name that is not ASCII the name
    // parameter of the content type.
    void NameTheFile(const SubString& name);
    // The file's text with every line ending in CR LF.
    std::string TextWithCrLf() const;
    void WriteBase64(std::ostream& out);
};

// A stored message sent whole as a Message/RFC822 part (a forward).
class TAttachedMessage : public TAttachment
{
public:
    // The message must outlive the attachment.
    TAttachedMessage(TRFC822Msg& message, const SubString& description);
    void Write(std::ostream& out) override;

    TRFC822Msg& message;
};
