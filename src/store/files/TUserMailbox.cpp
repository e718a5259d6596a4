/*
 * Overrides the folder-file check so the UUPC mailbox's messages load as incoming.
 */
#include "store/files/TUserMailbox.h"

bool TUserMailbox::IsUserMailbox() const
{
    return true;
}
