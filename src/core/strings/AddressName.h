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

// Whether a name written before an address would end or split there: it
// holds, outside its quoted strings, one of ( ) < > [ ] : ; @ \ , or a
// quoted string is left open.
bool NeedsQuotingAsName(const SubString& name);
// The name as a quoted string, its double quotes and backslashes escaped.
String QuotedName(const SubString& name);
