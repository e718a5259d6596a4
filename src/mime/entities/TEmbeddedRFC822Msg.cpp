/*
 * Wraps a message embedded as a body. The constructor reads the whole embedded message from the
 * stream at once, passing this body as the one it sits in. Each override then hands its call to
 * that message and drops the description and content type the outer entity passes.
 */
#include "mime/entities/TEmbeddedRFC822Msg.h"

namespace {

// The embedded message reads its header from the current position on.
std::unique_ptr<TRFC822Msg> ReadEmbedded(TRFCBody& body, ihstream& in, bool fromLineMode)
{
    // The line buffer starts empty, since no line has been read ahead of the embedded header; the
    // line the message ends on is not kept.
    String line;
    return std::make_unique<TRFC822Msg>(body, in, line, fromLineMode);
}

} // namespace

TEmbeddedRFC822Msg::TEmbeddedRFC822Msg(TRFCMessage& owner, ihstream& in, bool fromLineMode)
    : TRFCBody(owner)
{
    message = ReadEmbedded(*this, in, fromLineMode);
}

bool TEmbeddedRFC822Msg::SaveAs()
{
    return message->SaveAs();
}

bool TEmbeddedRFC822Msg::SaveRawAs()
{
    return message->SaveRawAs();
}

bool TEmbeddedRFC822Msg::IsViewable()
{
    return message->IsViewable();
}

bool TEmbeddedRFC822Msg::SaveToPath(const SubString& path)
{
    return message->SaveToPath(path);
}

bool TEmbeddedRFC822Msg::WriteTo(std::ostream& out)
{
    return message->WriteTo(out);
}

int TEmbeddedRFC822Msg::GetViewItemCount()
{
    return message->GetViewItemCount();
}

bool TEmbeddedRFC822Msg::ViewInto(TViewBuilder& view, TViewBox* box, const SubString&)
{
    // The description is dropped: the embedded message is shown with its own header block instead.
    return message->ViewInto(view, box);
}

void TEmbeddedRFC822Msg::CopyContentTo(TContentTarget& target, bool quote, const SubString&,
                                       const SubString&)
{
    message->CopyContentTo(target, quote);
}
