#include "mime/entities/TBase64Body.h"

#include "mime/entities/MimeParameters.h"
#include "mime/entities/TContentTarget.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/gif/GifDecoder.h"
#include "mime/html/HtmlTextView.h"
#include "mime/message/TRFCMessage.h"
#include "mime/streams/base64streambuf.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/msgstreambuf.h"
#include "mime/viewers/MimeViewers.h"

TBase64Body::TBase64Body(TRFCMessage& owner) : TRFCBody(owner)
{
    ApplyParameters(owner.Parameters());
}

void TBase64Body::LookUpViewer()
{
    if (lookedUp)
        return;
    lookedUp = true;
    String extension;
    String filter;
    shownInternally = DescribeType(owner->GetContentType(), viewerProgram, extension,
                                   typeDescription, filter) == ShownInternally;
}

const String& TBase64Body::ViewerProgram()
{
    LookUpViewer();
    return viewerProgram;
}

const String& TBase64Body::TypeDescription()
{
    LookUpViewer();
    return typeDescription;
}

bool TBase64Body::IsViewable()
{
    LookUpViewer();
    // Plain text and GIF pictures count as having a viewer even where the
    // system associates no program with them.
    return !viewerProgram.IsEmpty() || shownInternally;
}

std::unique_ptr<substreambuf> TBase64Body::NewStreamBuf()
{
    return std::make_unique<base64streambuf>(std::make_unique<msgstreambuf>(*this, *owner));
}

int TBase64Body::GetViewItemCount()
{
    return owner->ShowsHtmlAsText() ? 2 : 1;
}

bool TBase64Body::ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    // HTML shown as text keeps its row, which opens it in the browser.
    if (owner->ShowsHtmlAsText())
        AddHtmlTextView(view, box, *this);
    if (owner->GetContentType() == "Image/GIF") {
        imsgstream in(*this);
        TMemoryBlock picture = DecodeGif(in);
        if (picture.HasBlock()) {
            view.AddPicture(box, *owner, std::move(picture));
            return true;
        }
    }
    view.AddAttachmentRow(box, *owner, owner->AttachmentLabel(description));
    return true;
}

void TBase64Body::CopyContentTo(TContentTarget& target, bool, const SubString& contentType,
                                const SubString& description)
{
    AttachCopyOf(*this, target, contentType, description);
}
