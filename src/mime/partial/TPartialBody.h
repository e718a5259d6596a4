#pragma once

#include "core/strings/String.h"
#include "mime/entities/TRFCBody.h"

#include <cstdint>

// The body of a message of type Message/Partial: one numbered slice of a
// larger message. It shows nothing by itself; the summary that collects all
// slices of one message joins them (see partialstreambuf).
class TPartialBody : public TRFCBody
{
public:
    // Takes Number, Total and Id from the owner's Content-Type parameters.
    explicit TPartialBody(TRFCMessage& owner);

    bool View() override;
    bool IsViewable() override;
    bool WriteTo(std::ostream& out) override;
    int GetViewItemCount() override;
    bool IsComplete() override;
    bool ViewInto(TViewBuilder& view, TViewBox* box, const SubString& description) override;
    // Nothing: a slice carries no content of its own.
    void CopyContentTo(TContentTarget& target, bool quote, const SubString& contentType,
                       const SubString& description) override;

    // Number and Total are read as decimal numbers, Id is kept as written
    // (quotes included); other names are ignored.
    void SetParameter(const SubString& name, const SubString& value) override;

    uint16_t Number() const { return number; }
    uint16_t Total() const { return total; }
    const String& Id() const { return id; }

private:
    uint16_t number = 0;
    uint16_t total = 0;
    String id;
};

// The order of a message's parts: by part number.
inline bool operator<(const TPartialBody& a, const TPartialBody& b)
{
    return a.Number() < b.Number();
}
