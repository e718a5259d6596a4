#pragma once

#include "mime/entities/TRFCBody.h"
#include "mime/regions/TMessageRegion.h"

#include <memory>
#include <vector>

class ihstream;

// A text body cut into regions: plain text, uuencoded files and PGP blocks
// in the order they come. Blank lines alone make no region.
class TRegionSet : public TRFCBody
{
public:
    // Splits the body that in stands at the start of; parameters are the
    // owner's Content-Type parameters.
    TRegionSet(TRFCMessage& owner, ihstream& in, const SubString& parameters);
    ~TRegionSet() override;

    // With one region that region's; with more the user is told to save them one by one.
    bool SaveAs() override;
    bool IsViewable() override;
    // Every region's content in turn.
    bool WriteTo(std::ostream& out) override;
    int GetViewItemCount() override;
    // Inline or as one attachment item, as the owner's display mode says.
    bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    void CopyContentTo(TContentTarget& target, bool quote, const SubString& contentType,
                       const SubString& description) override;

    virtual bool ViewParts(TViewBuilder& view, TViewBox* box);

    const std::vector<std::unique_ptr<TMessageRegion>>& Regions() const { return regions; }

private:
    // A uuencoded file or PGP block that begins with line (read from in at
    // position lineStart), read to its end; null when line begins none.
    std::unique_ptr<TMessageRegion> SpecialRegion(ihstream& in, const String& line,
                                                  Position lineStart);

    std::vector<std::unique_ptr<TMessageRegion>> regions;
};
