#pragma once
// The interface modes of a level and what they share: None (between levels), Game (buying,
// dragging, dropping), DecisionResult (play controls gone) and WaitingAllCoinStopped (a message asks
// the player to wait for the coins to stop).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/cache/IValidate.h"
#include "platform/core/Event.h"
#include "platform/scene/Object.h"

class CoinModel;
class CoinSlotPositions;
class GameUI;
class PrizeDragger;
class PushelTarget;
class TapCollider;

enum class PushelGameUIControlMode : std::int32_t {
    None = 0,
    Game = 1,
    DecisionResult = 2,
    WaitingAllCoinStopped = 3
};

// The collaborators of the modes, filled once by the game.
struct PushelGameUIControllerEnv {
    platform::Ref<::GameUI> GameUI;
    // A part of the game, as the dragger.
    platform::Ref<::CoinModel> CoinModel;
    platform::Ref<::PushelTarget> PushelTarget;
    platform::Ref<::TapCollider> TapCollider;
    platform::Ref<::PrizeDragger> PrizeDragger;
    // Its object is the tray that the modes show and hide.
    platform::Ref<::CoinSlotPositions> CoinSlotPositions;
    // The price of one slot coin; unset counts as 0.
    std::function<int()> SpawnCoinCost;
};

class PushelGameUIControlAccess;

class IPushelGameUIControl : public IValidate {
public:
    virtual void Init(const PushelGameUIControllerEnv& env, PushelGameUIControlAccess& controlAccess) = 0;
    virtual void Clear() = 0;
    // The mode begins; `prev` is the mode being left (null when none).
    virtual void StartMode(IPushelGameUIControl* prevPushelGameUIControl) = 0;
    // The mode ends; `next` is the mode about to begin (null when none).
    virtual void FinalizeMode(IPushelGameUIControl* nextPushelGameUIControl) = 0;
    virtual void Update(float deltaTime) = 0;
};

// The mode objects and the state of a change, shared by the controller and the modes.
class PushelGameUIControlAccess {
public:
    // Fills the four modes in the order None, Game, DecisionResult, WaitingAllCoinStopped.
    PushelGameUIControlAccess();
    PushelGameUIControlAccess(const PushelGameUIControlAccess&) = delete;
    PushelGameUIControlAccess& operator=(const PushelGameUIControlAccess&) = delete;
    ~PushelGameUIControlAccess();

    // The mode object of `mode` (may be null); throws std::out_of_range for a value outside the four.
    IPushelGameUIControl* Control(PushelGameUIControlMode mode) const;
    // Replaces a mode object (null leaves the mode empty; the controller then skips it).
    void SetControl(PushelGameUIControlMode mode, std::unique_ptr<IPushelGameUIControl> control);

    bool IsChangingMode() const { return _isChangingMode; }
    PushelGameUIControlMode RequestedMode() const { return _requestedMode; }

    // Redirects the change under way, or the next one.
    void RequestChangeMode(PushelGameUIControlMode mode);
    void ClearRequestedMode() { _requestedMode = PushelGameUIControlMode::None; }
    void OnStartChangeMode() { _isChangingMode = true; }
    void OnFinishChangeMode() { _isChangingMode = false; }
    void Clear();

    // Raised by RequestChangeMode with the mode asked for.
    platform::Sink<PushelGameUIControlMode> OnRequestChangeMode() { return _onRequestChangeMode; }

    static constexpr int kModeCount = 4;

private:
    std::array<std::unique_ptr<IPushelGameUIControl>, kModeCount> _pushelGameUIControls;
    platform::Event<PushelGameUIControlMode> _onRequestChangeMode;
    bool _isChangingMode = false;
    PushelGameUIControlMode _requestedMode = PushelGameUIControlMode::None;
};
