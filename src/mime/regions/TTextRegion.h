#pragma once

#include "mime/entities/TextViewContent.h"
#include "mime/regions/TMessageRegion.h"

#include <memory>
#include <string>

class ihstream;

// Plain text of a text body, shown in a text view, unless the user has a
// program of their own for the owner's type: then it is an attachment item.
class TTextRegion : public TMessageRegion
{
public:
    TTextRegion(TRegionSet& set, Position start, Position end);

    // Shown inline, or by a program the user or the system has for its type.
    bool IsViewable() override;
    // The text decoded (quoted-printable, DOS code page) as UTF-8 with LF line
    // ends, the form text files take on this system, ending in a line end.
    bool WriteTo(std::ostream& out) override;
    bool ViewInline(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    // The decoded text, every line quoted with "> " when asked (flowed text
    // then one paragraph per line), with CR LF line ends, cut at
    // TContentTarget::MaxBodyText characters.
    void AppendTextTo(String& text, bool quote) override;
    // Plain text becomes the outgoing body when it has none yet.
    void CopyContentTo(TContentTarget& target, bool quote, const SubString& description) override;

    // The text its text view shows, decoded to UTF-8 (also where the region
    // is shown as an attachment item).
    TTextViewContent ViewText();

    bool ShownAsAttachment() const { return shownAsAttachment; }

private:
    // Decodes one line read from the region as its owner's header asks; the
    // character set the line is in then.
    String DecodeLine(String& line);
    // What a text view of the region reads, and whether that still needs
    // quoted-printable decoding.
    std::unique_ptr<ihstream> ViewStream(bool& quotedPrintable);
    // The region's flowed text decoded, one paragraph per line (FlowedText.h).
    std::string FlowedText();

    bool shownAsAttachment;
};
