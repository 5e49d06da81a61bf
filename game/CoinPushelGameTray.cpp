// The slot tray of the game component: buying, dragging, dropping and merging.

#include <algorithm>

#include "game/CoinPushelGame.h"
#include "game/CoinSlotPositions.h"
#include "game/DraggableSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"

using platform::Vector3;

// Both refusals come before the payment, so no coins are spent without a free slot. A tray that is
// not full has an empty slot for the loop to find; the lowest one gets a coin of tier 0.
void CoinPushelGame::OnAddCoin() {
    if (_slotModel.IsFull())
        return;
    if (_coinModel.Coin() < spawnCoinCost)
        return;
    _coinModel.UseCoin(spawnCoinCost);
    for (int i = 0; i < _slotModel.SlotCount(); ++i) {
        if (_slotModel.IsPositionEmpty(i)) {
            SpawnSlotCoin(0, i);
            return;
        }
    }
}

void CoinPushelGame::PlaceAtAnchor(MovableObject& prize, int index) {
    prize.GetTransform().SetPosition(_parts.coinSlotPositions->GetWorldPosition(index));
}

// Physics goes off first so that the prize stays where the anchor puts it. The index must be valid
// for both the slot model and the anchors, since each throws outside its own range.
void CoinPushelGame::PutInSlot(MovableObject& prize, int slotIndex) {
    prize.SetActivePhysics(false);
    prize.SetActiveShadows(false);
    _slotModel.Attach(&prize, slotIndex);
    PlaceAtAnchor(prize, slotIndex);
    prize.RotateForSlot();
    prize.ScaleForSlot(_parts.coinSlotPositions->coinScaling);
}

MergeablePrize& CoinPushelGame::SpawnSlotCoin(int type, int slotIndex) {
    MergeablePrize& coin = _parts.mergeablePrizePool->Spawn(type, GetMovableResult());
    PutInSlot(coin, slotIndex);
    coin.ShowNumber();
    return coin;
}

MovableObject& CoinPushelGame::SpawnSlotPrize(const std::string& prizeName, int slotIndex) {
    MovableObject& prize = _parts.movablePrizePool->Spawn(prizeName, GetMovableResult());
    PutInSlot(prize, slotIndex);
    return prize;
}

// Only points at or below the drop line are changed: they are lifted to the line and clamped to
// the drop area. With the line at y = 1 and x limited to -2..2, (3, 0.5, 0) becomes (2, 1, 0),
// while (3, 1.5, 0) stays as it is.
Vector3 CoinPushelGame::PositionClipping(const Vector3& point) const {
    Vector3 clipped = point;
    if (clipped.y <= _parts.coinDropLineY) {
        const CoinDropArea& area = _parts.coinDropArea;
        clipped = {std::clamp(clipped.x, area.minX, area.maxX), _parts.coinDropLineY,
                   std::clamp(clipped.z, area.minZ, area.maxZ)};
    }
    return clipped;
}

MovableObject* CoinPushelGame::HeldPrize() const {
    auto* prize = dynamic_cast<MovableObject*>(_prizeDragger.ControlObject());
    // A prize taken back by its pool while held (a clear during a drag) is no longer in play.
    if (!DraggableSupport::IsValidWrap(prize) || !prize->IsWorking())
        return nullptr;
    return prize;
}

// Null and prizes that are not coins fail the casts. The identity test matters because a dragged
// coin still occupies its slot and would otherwise match itself.
bool CoinPushelGame::CanMerge(const MovableObject* a, const MovableObject* b) {
    const auto* coinA = dynamic_cast<const MergeablePrize*>(a);
    const auto* coinB = dynamic_cast<const MergeablePrize*>(b);
    return coinA != nullptr && coinB != nullptr && coinA->IsAlive() && coinB->IsAlive() && coinA != coinB &&
           coinA->PoolIndex() == coinB->PoolIndex();
}

void CoinPushelGame::SendBeginDragEvent(const MovableObject& dragged) {
    for (int i = 0; i < _slotModel.SlotCount(); ++i)
        if (auto* coin = dynamic_cast<MergeablePrize*>(_slotModel.Get(i)); coin && CanMerge(&dragged, coin))
            coin->OnStartDragMergeable();
}

void CoinPushelGame::SendSlotEndDragEvent(const MovableObject& dragged) {
    for (int i = 0; i < _slotModel.SlotCount(); ++i)
        if (auto* coin = dynamic_cast<MergeablePrize*>(_slotModel.Get(i)); coin && CanMerge(&dragged, coin))
            coin->OnEndDragMergeable();
}

void CoinPushelGame::OnBeginPrizeDrag(const Vector3& point) {
    // There may be more anchors than slots, so the index found is also checked against the slot
    // model.
    const int index = _parts.coinSlotPositions->SearchNearestIndex(point, kPickUpRadius);
    if (index < 0 || index >= _slotModel.SlotCount())
        return;
    MovableObject* prize = _slotModel.Get(index);
    if (prize == nullptr)
        return;
    // The prize stays attached to its slot while it is held; that is how a cancelled drag finds
    // its way back.
    _prizeDragger.OnBeginDrag(point, *prize);
    SendBeginDragEvent(*prize);
}

void CoinPushelGame::OnPrizeDrag(const Vector3& point) {
    const Vector3 p = PositionClipping(point);
    _prizeDragger.OnDrag(p);
    auto* coin = dynamic_cast<MergeablePrize*>(HeldPrize());
    if (coin == nullptr)
        return;
    if (IsOverMachine(p)) {
        // The scale mode tells on which side the coin was last, so the transitions start only when
        // it crosses over and not at every drag step.
        if (!coin->IsScaleModeGame()) {
            coin->TransitionScaleForGame();
            coin->TransitionRotateForGame();
        }
        coin->HideNumber();
        coin->SetActiveShadows(true);
    } else {
        if (coin->IsScaleModeGame()) {
            coin->TransitionScaleForSlot(_parts.coinSlotPositions->coinScaling);
            coin->TransitionRotateForSlot();
        }
        coin->ShowNumber();
        coin->SetActiveShadows(false);
    }
}

// A coin ends in one of four ways: dropped into the machine, moved to a free slot, merged, or
// returned to its own slot. Each path that still holds a prize also makes the dragger let go of
// it.
void CoinPushelGame::OnEndPrizeDrag(const Vector3& point) {
    const Vector3 p = PositionClipping(point);
    MovableObject* held = HeldPrize();
    auto* coin = dynamic_cast<MergeablePrize*>(held);
    if (coin == nullptr) {
        // A prize restored into a slot goes back to its own anchor.
        if (held != nullptr)
            if (const int own = _slotModel.IndexOf(*held); own >= 0)
                PlaceAtAnchor(*held, own);
        _prizeDragger.OnCancel(p);
        return;
    }
    // Sent while the tray is still unchanged, before a drop, move or merge alters which coins
    // match.
    SendSlotEndDragEvent(*coin);
    if (IsOverMachine(p)) {
        _slotModel.Detach(*coin);
        _prizeDragger.OnDrop(p);
        coin->HideNumber();
        coin->SetActiveShadows(true);
        return;
    }
    // The slot search uses the raw point; clipping could have shifted it away from the anchor
    // under the pointer.
    const int index = _parts.coinSlotPositions->SearchNearestIndex(point, kDropRadius);
    if (index >= 0 && index < _slotModel.SlotCount()) {
        MovableObject* other = _slotModel.Get(index);
        if (other == nullptr || other == coin) {
            SetDraggingCoinToSlot(*coin, index, point);
            return;
        }
        // A refused merge, such as one of two coins of the top tier, falls through to the return
        // below. CanMerge has already proved that both are MergeablePrize, which the cast relies
        // on.
        if (_pushelGameUIController.GetMode() == PushelGameUIControlMode::Game &&
            !_pushelGameUIController.IsChangingMode() && CanMerge(other, coin) &&
            MergeSlotCoin(static_cast<MergeablePrize&>(*other), *coin, index))
            return;
    }
    ReturnDraggingCoinToSlot(*coin, point);
}

void CoinPushelGame::SetDraggingCoinToSlot(MovableObject& coin, int slotIndex, const Vector3& point) {
    PlaceAtAnchor(coin, slotIndex);
    // Detach empties every slot that holds the coin, so it has to come before Attach or it would
    // clear the new slot as well.
    _slotModel.Detach(coin);
    _slotModel.Attach(&coin, slotIndex);
    _prizeDragger.OnCancel(point);
}

void CoinPushelGame::ReturnDraggingCoinToSlot(MovableObject& coin, const Vector3& point) {
    if (const int own = _slotModel.IndexOf(coin); own >= 0)
        PlaceAtAnchor(coin, own);
    _prizeDragger.OnCancel(point);
}

// The tier is tested before anything changes, so false leaves tray and hold untouched. With five
// pools, two coins of tier 3 become one of tier 4, and two of tier 4 are refused.
bool CoinPushelGame::MergeSlotCoin(MergeablePrize& a, MergeablePrize& b, int slotIndex) {
    const int tier = a.PoolIndex();
    if (tier + 1 >= _parts.mergeablePrizePool->PoolCount())
        return false;
    _slotModel.Detach(a);
    _slotModel.Detach(b);
    // The dragger must let go before the coins return to their pool, or it would keep hold of a
    // released coin.
    for (MergeablePrize* coin : {&a, &b})
        if (_prizeDragger.ControlObject() == coin)
            _prizeDragger.OnCancel(coin->GetTransform().Position());
    SpawnSlotCoin(tier + 1, slotIndex).OnMerge(_parts.coinSlotPositions->coinScaling);
    a.ReleaseToPool();
    b.ReleaseToPool();
    return true;
}

// A prize being dragged is still attached, so it jumps to its anchor too until the next drag step
// moves it.
void CoinPushelGame::OnUpdateSlotPositions() {
    for (int i = 0; i < _slotModel.SlotCount(); ++i)
        if (MovableObject* prize = _slotModel.Get(i))
            PlaceAtAnchor(*prize, i);
}

void CoinPushelGame::OnUpdateSlotEnable(bool isEnable) {
    for (int i = 0; i < _slotModel.SlotCount(); ++i)
        if (MovableObject* prize = _slotModel.Get(i))
            prize->GetGameObject().SetActive(isEnable);
}
