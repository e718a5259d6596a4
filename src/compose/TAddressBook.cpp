/*
 * Loading the aliases and adding an address, each a call that returns at once.
 */
#include "compose/TAddressBook.h"

void LoadAliases() {}

void AddAddress(const SubString&) {}
