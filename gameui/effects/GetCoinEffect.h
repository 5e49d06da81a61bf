#pragma once
// Flies collected prizes out of the physics world to the world point under the on-screen coin
// counter, along a cubic Hermite path whose parameter is eased by movingCurve while the scale follows
// scalingCurve. Each flight is one task, advanced every frame; OnFinishMove reports its end.
//
// A flight ends when it arrives, or early when its prize was destroyed, became invalid or went back
// to its pool; the early end is reported only for a prize that still exists and is valid. Handlers
// may call Play or Clear: flights added during a step are advanced in that step, and a Clear ends it.

#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class MovableObject;

class GetCoinEffect : public platform::Component {
public:
    // One flight.
    struct MoveTask {
        platform::Ref<MovableObject> target;
        // World position when the flight began.
        platform::Vector3 startPos{0.0f};
        // Game time, seconds, when the flight began.
        double startTime = 0.0;
        // Local scale when the flight began.
        platform::Vector3 startScale{1.0f};
    };

    GetCoinEffect();
    // Copies the settings; the copy has no flights and no handlers.
    GetCoinEffect(const GetCoinEffect& other);
    PLATFORM_COPYABLE_COMPONENT(GetCoinEffect)

    // Starts a flight from where the prize is: physics and colliders off, trail on for a coin that has
    // one. The same prize passed twice flies twice.
    void Play(MovableObject& movableObject);
    // Aims every flight at the world point under `endScreenPos` (pixels) in the plane of worldPosZ;
    // nothing changes without a main camera.
    void ChangeEndScreenPos(const platform::Vector2& endScreenPos);
    // True while a flight runs.
    bool IsPlaying() const { return !_moveTasks.empty(); }
    // Drops every flight without reporting; the prizes stay where they are, physics and colliders off.
    void Clear() { _moveTasks.clear(); }
    // The current end point in world space; (0, 0, 0) until first aimed.
    const platform::Vector3& EndPos() const { return _endPos; }
    const std::vector<MoveTask>& MoveTasks() const { return _moveTasks; }

    platform::Sink<MovableObject&> OnFinishMove() { return _onFinishMove; }

    // World z of the plane in which the end point is placed.
    float worldPosZ = 0.0f;
    // Seconds of one flight; not positive: a flight arrives at its first step.
    float moveDduration = 0.5f;
    // Scale factor over the normalised flight time.
    platform::AnimationCurve scalingCurve;
    // Easing of the path parameter over the normalised flight time.
    platform::AnimationCurve movingCurve;
    // Tangents of the path at its start and at its end (world units, not scaled).
    platform::Vector3 startPointDirection{0.0f, 1.0f, 0.0f};
    platform::Vector3 endPointDirection{1.0f, 0.0f, 0.0f};

protected:
    void Update() override;

private:
    std::vector<MoveTask> _moveTasks;
    platform::Vector3 _endPos{0.0f};
    platform::InstanceEvent<MovableObject&> _onFinishMove;
};
