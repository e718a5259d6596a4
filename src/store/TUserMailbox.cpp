/*
 * Answers true where TFolderFile answers false; ReadMessages hands this answer to each message it
 * creates.
 */
#include "store/TUserMailbox.h"

bool TUserMailbox::IsUserMailbox() const
{
    return true;
}
