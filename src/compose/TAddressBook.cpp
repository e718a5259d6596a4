#include "compose/TAddressBook.h"

void LoadAliases() {}
