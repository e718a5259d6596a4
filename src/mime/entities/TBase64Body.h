#pragma once

#include "mime/entities/TRFCBody.h"

// A body in base64: read, saved and shown decoded. Inline text is shown as
// text, a GIF picture as a picture, anything else as an attachment item for
// its viewer program.
class TBase64Body : public TRFCBody
{
public:
    explicit TBase64Body(TRFCMessage& owner);

    bool IsViewable() override;
    // The decoded bytes.
    std::unique_ptr<substreambuf> NewStreamBuf() override;
    int GetViewItemCount() override;
    bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    // The decoded bytes become an attachment.
    void CopyContentTo(TContentTarget& target, bool quote, const SubString& contentType,
                       const SubString& description) override;

    // The viewer of the owner's content type and the type's description.
    const String& ViewerProgram();
    const String& TypeDescription();

private:
    // Text that is not an attachment: shown as text like a body in
    // quoted-printable.
    bool ShowsAsText();
    void AddTextView(TViewBuilder& view, TViewBox* box, const SubString& description);
    // Looks the viewer up on first need: the body is made while a folder is
    // listed, long before anyone views it.
    void LookUpViewer();

    bool lookedUp = false;
    String viewerProgram;
    String typeDescription;
    bool shownInternally = false;
};
