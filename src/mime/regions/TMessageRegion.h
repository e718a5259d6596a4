#pragma once

#include "mime/message/TMessageBase.h"

class TRegionSet;
class TRFCMessage;
class TViewBuilder;
class TViewBox;
class TContentTarget;

// A stretch of a text body: plain text, a uuencoded file or a PGP block. Its
// start and end are positions in the stream of the entity that owns the set.
class TMessageRegion : public TMessageBase
{
public:
    TMessageRegion(TRegionSet& set, Position start, Position end);

    // The owner entity's.
    String GetContentType() override;
    String GetFileName() override;
    std::unique_ptr<substreambuf> NewStreamBuf() override;

    virtual int GetViewItemCount();
    // Shows the region in place; by default as an attachment item.
    virtual bool ViewInline(TViewBuilder& view, TViewBox* box, const SubString& description);
    // An attachment item for the region with the description.
    virtual bool ViewAsAttachment(TViewBuilder& view, TViewBox* box, const SubString& description);
    // Appends the region's text to an outgoing body (see TTextRegion).
    virtual void AppendTextTo(String& text, bool quote) = 0;
    // By default the region's content becomes an attachment.
    virtual void CopyContentTo(TContentTarget& target, bool quote, const SubString& description);

    TRFCMessage& OwnerEntity() const;

protected:
    TRegionSet* set; // not owned
};
