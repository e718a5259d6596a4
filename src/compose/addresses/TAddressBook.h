#pragma once

#include "core/strings/String.h"

// The addresses offered when writing mail. Filled from the UUPC aliases file at start-up.
void LoadAliases();

// Adds an address as a header writes it ("Name <address>", "address (Name)"
// or a bare address) unless the book already holds it.
void AddAddress(const SubString& text);
