#pragma once

#include "mime/regions/TMessageRegion.h"

// A uuencoded file inside a text body, from its "begin" line to its "end"
// line. Its type is guessed from the file name's extension.
class TUuencodedRegion : public TMessageRegion
{
public:
    TUuencodedRegion(TRegionSet& set, Position start, Position end, const SubString& fileName);

    // Needs a viewer program for the guessed type.
    bool IsViewable() override;
    String GetContentType() override;
    String GetFileName() override;
    // The decoded file.
    bool WriteTo(std::ostream& out) override;
    bool ViewAsAttachment(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    void AppendTextTo(String& text, bool quote) override;

    const String& FileName() const { return fileName; }
    const String& GuessedType() const { return guessedType; }

private:
    String fileName;
    String guessedType;
};
