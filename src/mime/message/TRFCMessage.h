#pragma once

#include "core/strings/String.h"
#include "mime/entities/TRFCBody.h"
#include "mime/message/TMessageBase.h"

#include <memory>

class ihstream;
class TViewBuilder;
class TViewBox;
class TViewerWindow;
class TContentTarget;

// An entity with a header of its own: a whole message or a body part. It
// reads its header from the stream of whatever contains it, keeps the
// Content- fields, and finds where it ends; its body is built on first need.
class TRFCMessage : public TMessageBase
{
public:
    TRFCMessage() = default;
    ~TRFCMessage() override;

    // The body's; without a body the entity's own bytes. Saving marks the entity read.
    bool SaveAs() override;
    bool SaveRawAs() override;
    bool IsViewable() override;
    // Media type "/" subtype; "Text/Plain" when there was no Content-Type.
    String GetContentType() override;
    bool SaveToPath(const SubString& path) override;
    bool WriteTo(std::ostream& out) override;
    // The file name the header gives, in the program's own charset (see FileNameText).
    String GetFileName() override;
    // A window on the stream of the entity that contains this one.
    std::unique_ptr<substreambuf> NewStreamBuf() override;

    // Parts of a message sent in several parts are missing.
    virtual bool IsIncomplete();
    virtual void MarkRead();
    // Content the program does not show itself (the user opens it with
    // another program): a Content-Disposition of attachment, or a type
    // without an internal viewer.
    virtual bool IsAttachment();
    virtual int GetViewItemCount();
    // Opens the entity's viewer window.
    virtual bool ShowInWindow(bool viewOnly);
    // Adds the entity's items to the view below box.
    virtual bool ViewInto(TViewBuilder& view, TViewBox* box);
    // The line ends this entity: the containing body decides for a part; a
    // message in a folder ends at the next From line or separator line.
    virtual bool IsEndLine(const SubString& line);
    // Stores a header field that is not a Content- field; nothing here.
    virtual void SetHeaderField(const SubString& name, const SubString& value);

    // Reads the header from in, where currentLine is the line just read (a
    // From line, a separator line or empty), and finds the end of the entity.
    // Afterwards the stream stands after the line that ended the entity and
    // currentLine holds that line (empty at the end of the stream).
    void ReadHeader(ihstream& in, String& currentLine, bool fromLineMode);
    // Builds the body when there is none yet; false when there is still none.
    bool CreateBody();
    // 1 to show the entity inline, 2 as an attachment item.
    int GetDisplayMode();
    // Hands the content over to an outgoing message (see TContentTarget).
    void CopyContentTo(TContentTarget& target, bool quote);
    // Entities nested deeper than this get a plain text body: nesting costs a
    // stream per level on every read, and mail from strangers may nest without end.
    static constexpr unsigned MaxNesting = 32;

    // The viewer window showing the entity, or null; it is closed when the entity goes.
    TViewerWindow* ViewWindow() const { return viewWindow; }
    void SetViewWindow(TViewerWindow* window) { viewWindow = window; }

    TRFCBody* Body() const { return pBody.get(); }
    TRFCBody* Parent() const { return parent; }
    bool IsRead() const { return read; }
    bool IsQuotedPrintable() const { return quotedPrintable; }
    bool FromLineMode() const { return fromLineMode; }
    Position HeaderLength() const { return headerLength; }
    const String& MediaType() const { return mediaType; }
    const String& Subtype() const { return subtype; }
    // Whether GetContentType is type/sub (letter case ignored), without building its text.
    bool HasContentType(const char* type, const char* sub) const
    {
        return mediaType.IsEmpty() ? SubString("Text") == type && SubString("Plain") == sub
                                   : mediaType == type && subtype == sub;
    }
    const String& Parameters() const { return parameters; }
    const String& ContentType() const { return contentType; }
    const String& TransferEncoding() const { return transferEncoding; }
    const String& Description() const { return description; }
    const String& DispositionType() const { return dispositionType; }
    // 0 none, 1 inline, 2 attachment.
    int Disposition() const { return disposition; }
    const String& Charset() const { return charset; }
    int CodePage() const { return codePage; }
    // The FileName parameter of Content-Disposition, else the Name parameter
    // of Content-Type, decoded: header text, in UTF-8 where it was encoded.
    const String& FileNameText() const;
    // What an attachment row of the entity shows: the description, or the
    // file name when there is none; header text.
    SubString AttachmentLabel(const SubString& description) const;
    // Text in the flowed format of RFC 3676, and whether its soft line
    // breaks took a space of their own (DelSp).
    bool IsFlowed() const { return flowed && HasContentType("Text", "Plain"); }
    bool DelSp() const { return delSp; }
    // An HTML body whose text the view shows besides its attachment row: HTML
    // that is not an attachment by its disposition, while the "Show HTML as
    // text" setting is on.
    bool ShowsHtmlAsText() const;
    bool DosCodePageHeaders() const { return dosCodePageHeaders; }

protected:
    // Empties everything the header gave.
    void ClearHeader();
    void HandOnField(const SubString& field);

    std::unique_ptr<TRFCBody> pBody;
    String mediaType;
    String subtype;
    String parameters;
    String transferEncoding;
    String description;
    String dispositionType;
    int disposition = 0;
    String dispositionFileName;
    String typeFileName; // the Name parameter of Content-Type
    bool flowed = false;
    bool delSp = false;
    bool read = false;
    bool quotedPrintable = false;
    bool fromLineMode = false;
    String contentType; // type and subtype as written
    TRFCBody* parent = nullptr;
    Position headerLength = 0;
    bool dosCodePageHeaders = false;
    int codePage = 1252; // -1 when unknown
    String charset;
    TViewerWindow* viewWindow = nullptr; // the viewer showing this entity, not owned

private:
    // How many entities contain this one.
    unsigned NestingDepth() const;
    // The data part of an encrypted multipart, shown by decrypting it.
    bool IsEncryptedData();
    // Reads the header fields and finds start, headerLength and end.
    void ReadHeaderAndExtent(ihstream& in, String& currentLine, bool fromLineMode);
    void ParseContentType(const SubString& value);
    void ParseContentTransferEncoding(const SubString& value);
    void ParseContentDisposition(const SubString& value);
    void ParseContentDescription(const SubString& value);
};
