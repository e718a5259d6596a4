#include "compose/addresses/TAddressBook.h"

void LoadAliases() {}

void AddAddress(const SubString&) {}
