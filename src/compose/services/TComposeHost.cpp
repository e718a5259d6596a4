/*
 * Keeps the installed host in one file-local pointer, not owned, that each later set replaces.
 */
#include "compose/services/TComposeHost.h"

namespace {

TComposeHost* installed = nullptr;

} // namespace

void SetComposeHost(TComposeHost* host)
{
    installed = host;
}

TComposeHost* ComposeHost()
{
    return installed;
}
