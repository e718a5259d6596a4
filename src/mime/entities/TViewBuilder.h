#pragma once

#include "core/memory/TMemoryBlock.h"
#include "core/strings/String.h"

class TMessageBase;
class ihstream;

// A box of a view under construction: one per entity shown, nested as the
// entities are. Only the builder that made it knows what it is.
class TViewBox;

// What an entity builds when it is shown: a stack of boxes holding header
// lines, text views, attachment rows and pictures. The message viewer builds
// windows from it; a text form serves the tests and the command-line tool.
// A null box stands for the top of the view. Attachment rows and pictures
// register their entity (the viewer's open and save buttons act on it) and
// text views register an empty entry, in the order they are added.
class TViewBuilder
{
public:
    virtual ~TViewBuilder() = default;

    // A new box for the entity, stacked below the last item of box.
    virtual TViewBox* AddPartBox(TViewBox* box, TMessageBase& entity) = 0;
    // A header line; label or value may be empty. Values are header text as
    // stored (encoded words not yet decoded).
    virtual void AddHeaderLine(TViewBox* box, const SubString& label, const SubString& value) = 0;
    // A text view over what the stream delivers, read before this returns:
    // quoted-printable decoded when asked, converted for its code page and
    // drawn in the character set (Charsets.h, PrepareTextCharset).
    virtual void AddTextView(TViewBox* box, ihstream& text, const SubString& charset, int codePage,
                             bool quotedPrintable, bool links) = 0;
    // A row with the entity's open and save buttons and the description, which
    // is header text like a header line's value (HeaderTextToUtf8 shows it);
    // the builder looks up the viewer program for the entity's content type.
    virtual void AddAttachmentRow(TViewBox* box, TMessageBase& entity,
                                  const SubString& description) = 0;
    // A picture (a bitmap from DecodeGif) that saves the entity when activated.
    virtual void AddPicture(TViewBox* box, TMessageBase& entity, TMemoryBlock picture) = 0;
};
