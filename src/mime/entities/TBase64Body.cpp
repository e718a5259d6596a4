/*
 * Implements the base64 body. Reading goes through a base64-decoding stream buffer stacked on the
 * body's stored bytes. Viewing chooses among HTML shown as text, inline text (flowed or not), a
 * decoded GIF picture and an attachment row. The viewer program and type description are looked up
 * once, on first need, and cached for IsViewable and the two accessors.
 */
#include "mime/entities/TBase64Body.h"

#include "mime/entities/MimeParameters.h"
#include "mime/entities/TContentTarget.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/gif/GifDecoder.h"
#include "mime/html/HtmlTextView.h"
#include "mime/message/TRFCMessage.h"
#include "mime/regions/FlowedText.h"
#include "mime/streams/base64streambuf.h"
#include "mime/streams/ihstream.h"
#include "mime/streams/memorystreambuf.h"
#include "mime/streams/msgstreambuf.h"
#include "mime/viewers/MimeViewers.h"

// The owner's parameters are applied once, here, before any reading or viewing.
TBase64Body::TBase64Body(TRFCMessage& owner) : TRFCBody(owner)
{
    ApplyParameters(owner.Parameters());
}

void TBase64Body::LookUpViewer()
{
    // lookedUp is set before DescribeType runs, so the lookup happens at most once even when it
    // finds no viewer; the extension and filter it reports are discarded.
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
    // The inner buffer yields the body as stored and the outer one decodes it, so every reader of
    // NewStreamBuf sees decoded bytes.
    return std::make_unique<base64streambuf>(std::make_unique<msgstreambuf>(*this, *owner));
}

int TBase64Body::GetViewItemCount()
{
    // Two items when HTML is shown as text, because ViewInto then adds the HTML text view and
    // still goes on to a picture or an attachment row.
    return owner->ShowsHtmlAsText() ? 2 : 1;
}

bool TBase64Body::ShowsAsText()
{
    // Only media type Text in display mode 1 is shown inline; any other mode falls through to the
    // attachment row in ViewInto.
    return owner->MediaType() == "Text" && owner->GetDisplayMode() == 1;
}

// The decoded text, read as the text of a quoted-printable body would be:
// paragraphs of flowed text joined, in the part's charset.
void TBase64Body::AddTextView(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    if (!description.IsEmpty()) {
        box = view.AddPartBox(box, *owner);
        view.AddHeaderLine(box, SubString(), description);
    }
    imsgstream in(*this);
    // Text that is not flowed streams straight from the decoded body.
    if (!owner->IsFlowed()) {
        view.AddTextView(box, in, owner->Charset(), owner->CodePage(), false, true);
        return;
    }
    // Flowed text is read whole so its paragraphs can be joined, then handed on through a memory
    // stream. A block that cannot be locked gives an empty text view rather than a failure.
    size_t count = 0;
    TMemoryBlock block = ReadAllToMemory(in, count);
    const char* bytes = block.LockBlock();
    std::string text = bytes ? FlowedParagraphsText(FlowedParagraphs(bytes, count, owner->DelSp()))
                             : std::string();
    block.UnlockBlock();
    ihstream flowed(std::make_unique<memorystreambuf>(std::move(text)));
    view.AddTextView(box, flowed, owner->Charset(), owner->CodePage(), false, true);
}

// The HTML check comes first, so an HTML part shown as text gets both its text view and the row
// below; only other inline text returns early.
bool TBase64Body::ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    // HTML shown as text keeps its row, which opens it in the browser.
    if (owner->ShowsHtmlAsText())
        AddHtmlTextView(view, box, *this);
    else if (ShowsAsText()) {
        AddTextView(view, box, description);
        return true;
    }
    if (owner->GetContentType() == "Image/GIF") {
        imsgstream in(*this);
        // A GIF that fails to decode leaves no block and falls back to the attachment row.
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
    // The quote flag is not used: the decoded bytes go to AttachCopyOf as a file, and a target
    // that takes no attachments skips them.
    AttachCopyOf(*this, target, contentType, description);
}
