#pragma once

#include "core/strings/String.h"

class TAddressItem;

// A recipient or CC box of the Send window as the address book sees it: an
// owner-drawn, sorted combo box with an edit field. The window implements it
// over its toolkit's box.
class TAddressBox
{
public:
    virtual ~TAddressBox() = default;
    // Adds a row holding the entry (not owned) and showing text; the box
    // places it by the entry's comparison.
    virtual void AddEntry(TAddressItem& entry, const SubString& text) = 0;
    // The edit field shows its text in the font of charset from now on
    // (empty: the program's own).
    virtual void SetEditCharset(const SubString& charset) = 0;
};
