#pragma once

#include "core/strings/String.h"

// The two halves of an address as it stands in a header: the name shown for
// it and the address proper. "Name <address>" gives the text outside the
// angle brackets (one pair of enclosing double quotes removed) and the text
// inside; "address (Name)" gives the text in the balanced parentheses and the
// rest; anything else is all address with an empty name.
void SplitAddress(const SubString& text, String& name, String& address);

// The name when there is one, otherwise the address.
String DisplayName(const SubString& text);

// Whether a name holds a character that ends or splits a name written
// unquoted before an address: ( ) < > [ ] : ; @ \ , or a double quote.
bool NeedsQuotingAsName(const SubString& name);
// The name as a quoted string, its double quotes and backslashes escaped.
String QuotedName(const SubString& name);
