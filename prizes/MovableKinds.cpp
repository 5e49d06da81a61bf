/*
 * Both kinds settle their status before asking for coins; without a sink, PayoutSink warns and
 * nothing is paid.
 */
#include "prizes/IMovableResult.h"
#include "prizes/MovableBasicGiveCoins.h"
#include "prizes/MovableChest.h"

void MovableBasicGiveCoins::OnGet() {
    MovableObject::OnGet();
    if (auto* sink = PayoutSink())
        sink->GetCoin(getCoin, *this);
}

void MovableChest::OnGet() {
    MovableObject::OnGet();
    if (auto* sink = PayoutSink())
        sink->BonusCoins(kBonusCoins, *this);
}
