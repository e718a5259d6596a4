/*
 * Splits a text body into regions and lets the body act through them. The constructor reads the
 * body line by line. A line that opens a uuencoded file or a PGP block makes SpecialRegion read on
 * to its closing line, and the text since the last region's end becomes a text region placed
 * before it. Saving, viewing, writing and copying then go through the regions in body order, and
 * the owner's display mode chooses between inline views and one attachment row.
 */
#include "mime/regions/TRegionSet.h"

#include "core/diagnostics/MessageBoxes.h"
#include "mime/entities/SignatureBoxes.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/html/HtmlTextView.h"
#include "mime/message/TRFCMessage.h"
#include "mime/regions/TPGPRegion.h"
#include "mime/regions/TTextRegion.h"
#include "mime/regions/TUuencodedRegion.h"
#include "mime/regions/Uuencode.h"
#include "mime/streams/ihstream.h"

#include <algorithm>

namespace {

constexpr int SaveMessageAsText = 4524;
constexpr int SeveralPartsText = 4525;

// Reads lines until one that the test accepts, which is left in line, or the
// end of the stream (line then empty).
void ReadThrough(ihstream& in, String& line, bool (*isLast)(const SubString&))
{
    // The accepted line is consumed as well, so the stream stands after it and the region's end
    // includes it.
    while (ReadLine(in, line)) {
        if (isLast(line))
            return;
    }
    // When the stream runs out, the line is empty, which a PGP region takes as a block with no
    // closing line.
    line = String();
}

} // namespace

TRegionSet::TRegionSet(TRFCMessage& owner, ihstream& in, const SubString& parameters)
    : TRFCBody(owner)
{
    ApplyParameters(parameters);
    start = in.GetPosition();
    Position last = start;
    bool onlyBlank = true;
    String line;
    // A negative position is treated as an unusable stream and stops the scan.
    while (in.good() && in.GetPosition() >= 0) {
        const Position lineStart = in.GetPosition();
        if (!ReadLine(in, line))
            break;
        // Blank lines leave onlyBlank as it was.
        if (line.TrimRight().IsEmpty())
            continue;
        // Building a special region moves the stream past its closing line.
        std::unique_ptr<TMessageRegion> special = SpecialRegion(in, line, lineStart);
        if (!special) {
            onlyBlank = false;
            continue;
        }
        // For example, text at 0..120 followed by a PGP block at 120..900 gives a text region
        // 0..120, then the block, and last becomes 900.
        if (last < lineStart)
            regions.push_back(std::make_unique<TTextRegion>(*this, last, lineStart));
        regions.push_back(std::move(special));
        last = regions.back()->End();
        onlyBlank = true;
    }
    // clear resets the failure left by reading to the end, so the seek can work; end becomes the
    // body's length in the stream.
    in.clear();
    in.seekg(0, std::ios_base::end);
    end = in.GetPosition();
    // Trailing text gets a region only when a non-blank ordinary line came after the last block.
    // For example, a PGP block followed only by blank lines ends with the block's region.
    if (last >= 0 && last < end && !onlyBlank)
        regions.push_back(std::make_unique<TTextRegion>(*this, last, end));
}

TRegionSet::~TRegionSet() = default;

std::unique_ptr<TMessageRegion> TRegionSet::SpecialRegion(ihstream& in, const String& line,
                                                          Position lineStart)
{
    String name;
    String closing;
    if (IsUuencodeBegin(line, name)) {
        ReadThrough(in, closing, IsUuencodeEnd);
        return std::make_unique<TUuencodedRegion>(*this, lineStart, in.GetPosition(), name);
    }
    if (TPGPRegion::IsBeginLine(line)) {
        ReadThrough(in, closing, TPGPRegion::IsEndLine);
        return std::make_unique<TPGPRegion>(*this, lineStart, in.GetPosition(), closing);
    }
    return nullptr;
}

bool TRegionSet::SaveAs()
{
    // A single region saves itself.
    if (regions.size() == 1)
        return regions.front()->SaveAs();
    // An empty body saves as an empty file.
    if (regions.empty())
        return TMessageBase::SaveAs();
    ErrorBox(SeveralPartsText, SaveMessageAsText);
    return false;
}

bool TRegionSet::IsViewable()
{
    for (const auto& region : regions) {
        // Viewable when any region is; an empty set is not.
        if (region->IsViewable())
            return true;
    }
    return false;
}

bool TRegionSet::WriteTo(std::ostream& out)
{
    // Each region's result is ignored, so a region that fails neither stops the rest nor changes
    // the true returned.
    for (const auto& region : regions)
        region->WriteTo(out);
    return true;
}

int TRegionSet::GetViewItemCount()
{
    // For example, three regions with HTML shown as text give 4.
    return int(regions.size()) + (owner->ShowsHtmlAsText() ? 1 : 0);
}

bool TRegionSet::ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description)
{
    // HTML shown as text keeps its row, which opens it in the browser.
    const bool htmlAsText = owner->ShowsHtmlAsText();
    if (htmlAsText)
        AddHtmlTextView(view, box, *this);
    // In this case a lone region gives its own attachment row, and several regions give one row
    // for the owner.
    if (htmlAsText || owner->GetDisplayMode() == 2) {
        if (regions.size() == 1)
            return regions.front()->ViewAsAttachment(view, box, description);
        view.AddAttachmentRow(box, *owner, owner->AttachmentLabel(description));
        return true;
    }
    // A named part with nothing to show inline still gets its row, so that
    // the user sees it and can save it.
    if (regions.empty() && !owner->FileNameText().IsEmpty()) {
        view.AddAttachmentRow(box, *owner, owner->AttachmentLabel(description));
        return true;
    }
    // A lone region shows inline with the description. Several regions go in a part box headed by
    // the description, when there is one.
    if (regions.size() == 1)
        return regions.front()->ViewInline(view, box, description);
    if (!description.IsEmpty()) {
        box = view.AddPartBox(box, *owner);
        view.AddHeaderLine(box, SubString(), description);
    }
    return ViewParts(view, box);
}

bool TRegionSet::ViewParts(TViewBuilder& view, TViewBox* box)
{
    // Beside a signed block, text outside it says that no signature covers it.
    const bool hasSigned = std::any_of(regions.begin(), regions.end(), [](const auto& region) {
        // Only PGP regions can count as signed.
        const auto* pgp = dynamic_cast<const TPGPRegion*>(region.get());
        return pgp && pgp->IsSigned();
    });
    bool any = false;
    for (const auto& region : regions) {
        // Only plain text regions get the unsigned frame; uuencoded files and PGP blocks stay in
        // the given box.
        const bool unsignedText = hasSigned && dynamic_cast<TTextRegion*>(region.get());
        TViewBox* regionBox = unsignedText ? AddUnsignedBox(view, box, *region) : box;
        // Regions get no description here, since the set's heading covers them. The result is true
        // when at least one region shows.
        if (region->ViewInline(view, regionBox, SubString()))
            any = true;
    }
    return any;
}

void TRegionSet::CopyContentTo(TContentTarget& target, bool quote, const SubString&,
                               const SubString& description)
{
    // Each region decides for itself whether it becomes body text or an attachment.
    for (const auto& region : regions)
        region->CopyContentTo(target, quote, description);
}
