#pragma once
// The base of every physical prize in the machine. A pool makes copies of an authored template,
// lends them out with OnSpawn and takes them back through ReleaseToPool; during one life a prize is
// decided at most once, collected (Get) or lost off the machine (Failed).

#include <cstdint>
#include <string>
#include <vector>

#include "data/level/PrizeBluePrintsAccess.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "prizes/IDraggable.h"
#include "prizes/IPoolObject.h"

namespace platform {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

class IMovableResult;
class OutOfAreaChecker;

class MovableObject : public platform::Component, public IPoolObject, public IDraggable, public IPlacedPrize {
public:
    enum class eGetStatus : std::int32_t { None = 0, Get = 1, Failed = 2 };

    MovableObject() = default;
    // Copies the authored settings only; a copy starts a life of its own, unmade by any pool.
    MovableObject(const MovableObject& other);
    PLATFORM_COPYABLE_COMPONENT(MovableObject)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // --- IPoolObject ---
    int PoolIndex() const final { return _poolIndex; }
    void SetPoolIndex(int index) final { _poolIndex = index; }
    // Not working any more, then the object is deactivated.
    void OnReleaseToPool() override;
    // Not working any more, then the object is destroyed.
    void Destroy() override;

    // --- IDraggable ---
    void SetActivePhysics(bool isActive) final;
    platform::Transform& transform() const final;
    // True while this component and its object both still exist.
    bool IsValid() const final;

    // --- IPlacedPrize ---
    std::string GetPrizeName() const final { return PrizeName; }

    virtual bool ScaleTransitionWorking() const { return false; }
    virtual bool RotateTransitionWorking() const { return false; }

    // Once per instance, by the pool that made it, while the copy is still inactive.
    virtual void OnCreate(IPoolRelease& poolRelease);
    // The looks on the board (game) and in the slot tray; the base only records the mode asked for.
    virtual void ScaleForGame() { _isScaleModeGame = true; }
    virtual void RotateForGame() { _isRotateModeGame = true; }
    virtual void TransitionScaleForGame() { _isScaleModeGame = true; }
    virtual void TransitionRotateForGame() { _isRotateModeGame = true; }
    // slotScale: the slot tray's coin scaling.
    virtual void ScaleForSlot(float slotScale);
    virtual void RotateForSlot() { _isRotateModeGame = false; }
    virtual void TransitionScaleForSlot(float slotScale);
    virtual void TransitionRotateForSlot() { _isRotateModeGame = false; }
    // Each time the pool hands the instance out, before OnSpawn.
    virtual void OnPop() {}
    // Starts a life: physics and colliders on, active, at rest, undecided, no listeners of the last
    // life. `movableResult` is the payout sink of this life; it may be empty, and once it is gone the
    // prize pays nothing, as without one.
    virtual void OnSpawn(const platform::Ref<IMovableResult>& movableResult);
    // Collected. The caller tests that the status is None.
    virtual void OnGet();
    // Lost off the machine while undecided.
    virtual void OnFailedToGet();

    // Handler of the checker's OnOutOfArea: decides Failed when undecided, then goes back to the pool.
    void OnOutOfArea();
    // Returns this prize to the pool that made it.
    void ReleaseToPool();
    // Every collider of `colliders`, in order.
    void SetActiveColliders(bool isActive);
    // Shadow casting of every renderer of `meshRenderer` that still exists.
    void SetActiveShadows(bool isActive);

    // The rigid body of this object, taken at OnCreate; null before.
    platform::Rigidbody* GetRigidbody() const;
    bool IsWorking() const { return _isWorking; }
    eGetStatus GetStatus() const { return _getStatus; }
    bool IsScaleModeGame() const { return _isScaleModeGame; }
    bool IsRotateModeGame() const { return _isRotateModeGame; }

    // Raised once per life, when the prize is collected (Get) or lost (Failed).
    platform::Sink<eGetStatus> OnDecisionResult() { return _onDecisionResult; }

    // The template's identifier; pools find templates by it and slots and placements store it.
    std::string PrizeName;
    // The renderers whose shadows SetActiveShadows switches; entries may have been destroyed.
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderer;
    // The colliders that SetActiveColliders switches; must not be empty.
    std::vector<platform::Ref<platform::Collider>> colliders;

protected:
    // First activation: checks that colliders are set.
    void Awake() override;
    // The payout sink of this life, or null (with a warning) when it was never given or is gone.
    IMovableResult* PayoutSink() const;
    void SetScaleModeGame(bool isGame) { _isScaleModeGame = isGame; }
    void SetRotateModeGame(bool isGame) { _isRotateModeGame = isGame; }

private:
    platform::InstanceEvent<eGetStatus> _onDecisionResult;
    platform::Ref<OutOfAreaChecker> _outOfAreaChecker;
    platform::ScopedConnection _outOfAreaConnection;
    platform::Ref<IPoolRelease> _poolRelease;
    platform::Ref<IMovableResult> _movableResult;
    platform::Ref<platform::Rigidbody> _rigidbody;
    int _poolIndex = 0;
    bool _isWorking = false;
    eGetStatus _getStatus = eGetStatus::None;
    bool _isScaleModeGame = false;
    bool _isRotateModeGame = false;
};
