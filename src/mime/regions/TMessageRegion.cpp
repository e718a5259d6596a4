/*
 * Makes a stretch of a text body behave as a message part by deferring to the entity that owns its
 * region set. The content type, the file name and the stream over the region's byte range all come
 * from that entity. By default a region shows as one attachment row labelled from the owner, and
 * copying it attaches a copy of its content.
 */
#include "mime/regions/TMessageRegion.h"

#include "mime/entities/TContentTarget.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/message/TRFCMessage.h"
#include "mime/regions/TRegionSet.h"
#include "mime/streams/msgstreambuf.h"

TMessageRegion::TMessageRegion(TRegionSet& set, Position start, Position end)
    : TMessageBase(start, end), set(&set)
{
}

TRFCMessage& TMessageRegion::OwnerEntity() const
{
    return set->Owner();
}

String TMessageRegion::GetContentType()
{
    return OwnerEntity().GetContentType();
}

String TMessageRegion::GetFileName()
{
    return OwnerEntity().GetFileName();
}

std::unique_ptr<substreambuf> TMessageRegion::NewStreamBuf()
{
    return std::make_unique<msgstreambuf>(*this, OwnerEntity());
}

int TMessageRegion::GetViewItemCount()
{
    // One item: the attachment row.
    return 1;
}

bool TMessageRegion::ViewInline(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    return ViewAsAttachment(view, box, description);
}

bool TMessageRegion::ViewAsAttachment(TViewBuilder& view, TViewBox* box,
                                      const SubString& description)
{
    view.AddAttachmentRow(box, *this, OwnerEntity().AttachmentLabel(description));
    return true;
}

void TMessageRegion::CopyContentTo(TContentTarget& target, bool, const SubString& description)
{
    AttachCopyOf(*this, target, GetContentType(), description);
}
