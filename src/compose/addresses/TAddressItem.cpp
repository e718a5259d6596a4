/*
 * Draws an address book entry as a row of an owner-drawn box and orders it among other rows by its
 * text, letter case ignored.
 */
#include "compose/addresses/TAddressItem.h"

#include "core/drawing/TItemDrawState.h"
#include "core/drawing/TItemPainter.h"

namespace {

constexpr int TextMargin = 2; // pixels between the row's left edge and its text

} // namespace

TAddressItem::TAddressItem(const SubString& displayText, const SubString& entryCharset)
    : displayText(displayText), entryCharset(entryCharset)
{
}

void TAddressItem::Draw(TItemPainter& painter, const TItemDrawState& state)
{
    painter.SetCharset(entryCharset, entryCharset);
    painter.DrawText(state.rect.left + TextMargin, state.rect.top, displayText, state.rect,
                     TItemPainter::Clipped);
    // The painter's character set is reset afterwards, so whatever it draws next does not keep
    // this entry's font.
    painter.SetCharset(SubString(), SubString());
}

int TAddressItem::Compare(const TOwnerDrawListBoxItem& other) const
{
    const auto* entry = dynamic_cast<const TAddressItem*>(&other);
    // An item of another type compares as equal, leaving its place to the box.
    return entry ? CompareIgnoringCase(displayText, entry->displayText) : 0;
}

int TAddressItem::CompareText(const SubString& text) const
{
    return CompareIgnoringCase(text, displayText);
}
