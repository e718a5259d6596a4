#pragma once

#include "core/drawing/TOwnerDrawListBoxItem.h"
#include "core/strings/String.h"

// One entry of the address book, as a row of the Send window's recipient and
// CC boxes: its text with encoded words decoded, drawn in the font of the
// character set those words used.
class TAddressItem : public TOwnerDrawListBoxItem
{
public:
    TAddressItem(const SubString& displayText, const SubString& entryCharset);

    void Draw(TItemPainter& painter, const TItemDrawState& state) override;
    // The order of the texts, letter case ignored.
    int Compare(const TOwnerDrawListBoxItem& other) const override;
    // The incremental search of the box: text against this entry's text.
    int CompareText(const SubString& text) const;

    // "Name <address>" or a bare address.
    const String& DisplayText() const { return displayText; }
    // The character set of the first encoded word the entry came from; empty for none.
    const String& EntryCharset() const { return entryCharset; }

private:
    friend class TAddressBook; // a longer form of the same entry replaces the text

    String displayText;
    String entryCharset;
};
