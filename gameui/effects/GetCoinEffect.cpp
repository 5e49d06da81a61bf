/*
 * Play appends a flight that records where the prize is and when it left, then Update moves that
 * prize by the time elapsed since. The end point is shared by all flights and read at every step,
 * so ChangeEndScreenPos also bends flights already under way. A finished flight leaves the list
 * before its handlers run, so they see only what is still flying.
 */
#include "gameui/effects/GetCoinEffect.h"

#include "foundation/curves/HermitePoly.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "prizes/IPickTrail.h"
#include "prizes/MovableObject.h"

namespace {
// Room for bursts of collected prizes; the list grows beyond when needed.
constexpr std::size_t kMoveTasksReserve = 128;
}  // namespace

GetCoinEffect::GetCoinEffect() {
    _moveTasks.reserve(kMoveTasksReserve);
}

// The end point is not copied: the copy aims at the world origin until ChangeEndScreenPos is
// called on it.
GetCoinEffect::GetCoinEffect(const GetCoinEffect& other)
    : platform::Component(other),
      worldPosZ(other.worldPosZ),
      moveDduration(other.moveDduration),
      scalingCurve(other.scalingCurve),
      movingCurve(other.movingCurve),
      startPointDirection(other.startPointDirection),
      endPointDirection(other.endPointDirection) {
    _moveTasks.reserve(kMoveTasksReserve);
}

void GetCoinEffect::Play(MovableObject& movableObject) {
    platform::Transform& t = movableObject.transform();
    _moveTasks.push_back(
        {platform::MakeRef(&movableObject), t.Position(), GetEngine().Time().time, t.LocalScale()});
    movableObject.SetActivePhysics(false);
    movableObject.SetActiveColliders(false);
    if (auto* trail = dynamic_cast<IPickTrail*>(&movableObject))
        trail->SetActiveTrail(true);
}

void GetCoinEffect::ChangeEndScreenPos(const platform::Vector2& endScreenPos) {
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (camera == nullptr)
        return;
    // Distance from the camera to the target plane along world z: a camera at z -10 and a plane at
    // z 0 give 10.
    const float depth = worldPosZ - camera->GetTransform().Position().z;
    _endPos = camera->ScreenToWorldPoint(platform::Vector3(endScreenPos.x, endScreenPos.y, depth));
}

void GetCoinEffect::Update() {
    // Handlers may add or clear flights, so the size is read again on every pass and no iterator
    // is kept.
    for (std::size_t i = 0; i < _moveTasks.size(); ++i) {
        const double now = GetEngine().Time().time;
        MoveTask& task = _moveTasks[i];
        MovableObject* prize = task.target.Get();
        if (prize == nullptr || !prize->IsValid() || !prize->IsWorking()) {
            // The handle is copied because erasing invalidates `task`, while the event still needs
            // the prize.
            const platform::Ref<MovableObject> target = task.target;
            _moveTasks.erase(_moveTasks.begin() + static_cast<std::ptrdiff_t>(i));
            // Cancels the loop's increment, since the next flight has moved into this slot. At
            // index 0 the unsigned value wraps and the increment brings it back to 0.
            --i;
            if (MovableObject* p = target.Get(); p != nullptr && p->IsValid())
                _onFinishMove.Raise(*p);
            continue;
        }
        // With a start at 10.0 s and a duration of 0.5 s, a step at 10.25 s gives 0.5. Subtracting
        // in double keeps small differences exact late in a long session.
        const float t =
            moveDduration > 0.0f ? static_cast<float>((now - task.startTime) / moveDduration) : 1.0f;
        platform::Transform& transform = prize->transform();
        if (t >= 1.0f) {
            // Set directly, so the prize lands on the end point whatever movingCurve yields at 1.
            transform.SetPosition(_endPos);
            transform.SetLocalScale(task.startScale * scalingCurve.Evaluate(1.0f));
            _moveTasks.erase(_moveTasks.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            _onFinishMove.Raise(*prize);
            continue;
        }
        const float e = movingCurve.Evaluate(t);
        transform.SetPosition(
            HermitePoly::GetPoint(task.startPos, _endPos, startPointDirection, endPointDirection, e));
        transform.SetLocalScale(task.startScale * scalingCurve.Evaluate(t));
    }
}
