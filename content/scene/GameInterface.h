#pragma once
// The in-game interface canvas, authored as code for a 1080 x 1920 portrait layout: the coin counter
// at the top left with a coin model, the level's target at the top right (the model of the counted
// prize that pulses, "x N" and a clear mark),
// the add-coin button at the bottom and the held bonus-coin button beside it, the
// message asking to wait for the coins to stop, the success and failure panels with their Next
// buttons and clips, the confetti, and the banner area at the very bottom. It all lies inside the
// screen's safe area, and on a screen wider than 9:16 inside the 9:16 column of the full height at
// the centre, beside the tray as the camera shows it there; a result panel dims the whole screen.

#include <vector>

#include "content/prizes/PrizeKinds.h"
#include "platform/scene/Object.h"

namespace AppScript {
class AppButton;
}
namespace platform {
class Engine;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform
class FailAnimationController;
class FailUIAnimation;
class GameUI;
class InterfaceModel;
class PressingButton;
class PushelTarget;
class SuccessAnimationController;
class SuccessUIAnimation;
class TargetPrizeModel;

namespace content {

namespace interface_layout {
// Seconds of the panels' show clips.
inline constexpr float kPanelClipLength = 0.4f;
// Seconds of the three confetti bursts.
inline constexpr float kConfettiDurations[] = {1.5f, 2.0f, 0.8f};
}  // namespace interface_layout

struct GameInterface {
    platform::Ref<::GameUI> gameUI;  // on the canvas "GameUI"
    platform::Ref<SuccessAnimationController> successAnimationController;
    platform::Ref<FailAnimationController> failAnimationController;
    platform::Ref<AppScript::AppButton> addCoinButton;      // "AddCoinButton"
    platform::Ref<PressingButton> bonusCoinButton;          // "BonusCoinButton"
    platform::Ref<SuccessUIAnimation> successPanel;         // "SuccessPanel"
    platform::Ref<AppScript::AppButton> successNextButton;  // "SuccessPanel/NextButton"
    platform::Ref<FailUIAnimation> failPanel;               // "FailPanel"
    platform::Ref<AppScript::AppButton> failNextButton;     // "FailPanel/NextButton"
    platform::Ref<platform::GameObject> waitingMessage;     // "WaitingStopCoinMessage"
    platform::Ref<PushelTarget> target;                     // "PushelTarget"
    std::vector<platform::Ref<platform::ParticleSystem>> confetti;
    platform::Ref<InterfaceModel> coinIconModel;  // the counter's coin, "InterfaceModels/CoinIconModel"
    platform::Ref<TargetPrizeModel> targetModel;  // on "PushelTarget"; the game tells it the kind
};

// Builds the event system (when there is none) and the canvas "GameUI" with everything on it, and the
// confetti over the machine under `worldParent`. The target display holds the model of each of
// `kinds`, that of None shown. The canvas starts inactive (the game activates it once it is wired);
// the panels, the waiting message and the confetti start hidden.
GameInterface BuildGameInterface(platform::Engine& engine, platform::Transform* worldParent = nullptr,
                                 const PrizeKindTable& kinds = AuthoredPrizeKinds());

}  // namespace content
