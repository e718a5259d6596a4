#pragma once

#include "core/strings/String.h"

#include <functional>
#include <vector>

// The text an alias name stands for ("Name <address>"), or an empty text
// when the name is no alias.
using TAliasLookup = std::function<String(const SubString& name)>;

// A To or CC text read as an RFC 5322 address list: mailboxes with or
// without a display name, groups, comments and quoted strings. A lone word
// without a domain is a local mailbox (a user of this system, a UUCP bang
// path) unless it is an alias, which gives the alias's text. Empty entries
// between commas are left out.
class TAddressList
{
public:
    // Reads the text; IsValid tells whether every entry was an address.
    TAddressList(const SubString& text, const TAliasLookup& aliases = TAliasLookup());

    bool IsValid() const { return badEntry.IsEmpty(); }
    // The first entry that is no address, trimmed, as it was typed.
    const String& BadEntry() const { return badEntry; }
    // The entries, each trimmed, aliases replaced.
    const std::vector<String>& Entries() const { return entries; }
    // The entries joined by ", ".
    String Text() const;

private:
    std::vector<String> entries;
    String badEntry;
};
