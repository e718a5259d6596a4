#pragma once

#include "mime/entities/TRFCBody.h"
#include "mime/message/TRFC822Msg.h"

// The body of a Message/Rfc822 entity: a whole message, shown with its own
// header block. Saving, writing and viewing go to that message.
class TEmbeddedRFC822Msg : public TRFCBody
{
public:
    // Reads the message from in, which stands at the start of the body.
    TEmbeddedRFC822Msg(TRFCMessage& owner, ihstream& in, bool fromLineMode);

    bool SaveAs() override;
    bool SaveRawAs() override;
    bool IsViewable() override;
    bool SaveToPath(const SubString& path) override;
    bool WriteTo(std::ostream& out) override;
    int GetViewItemCount() override;
    bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    void CopyContentTo(TContentTarget& target, bool quote, const SubString& contentType,
                       const SubString& description) override;

    TRFC822Msg& Message() { return *message; }

private:
    std::unique_ptr<TRFC822Msg> message;
};
