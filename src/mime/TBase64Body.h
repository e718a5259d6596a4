#pragma once

#include "mime/TRFCBody.h"

// A body in base64: read, saved and shown decoded. A GIF picture is shown as
// a picture, anything else as an attachment item for its viewer program.
class TBase64Body : public TRFCBody
{
public:
    // Takes the viewer of the owner's content type.
    explicit TBase64Body(TRFCMessage& owner);

    bool IsViewable() override;
    // The decoded bytes.
    std::unique_ptr<substreambuf> NewStreamBuf() override;
    int GetViewItemCount() override;
    bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    // The decoded bytes become an attachment.
    void CopyContentTo(TContentCopy& copy, bool quote, const SubString& contentType,
                       const SubString& description) override;

    const String& ViewerProgram() const { return viewerProgram; }
    const String& TypeDescription() const { return typeDescription; }

private:
    String viewerProgram;
    String typeDescription;
    bool shownInternally = false;
};
