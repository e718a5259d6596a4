#include "pgp/TPGP.h"

bool TPGP::IsAvailable()
{
    return false;
}

bool TPGP::CheckSignature(const String&, const String&)
{
    return false;
}
