#include "compose/message/TReceiptMsg.h"

namespace {

constexpr int NotHandedOver = 4;

} // namespace

TReceiptMsg::TReceiptMsg(const TRFC822Msg&) {}

int TReceiptMsg::Send()
{
    return NotHandedOver;
}
