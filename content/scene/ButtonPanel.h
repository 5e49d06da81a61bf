#pragma once
// A small interface over the machine until the game's own arrives: one kit button at the bottom of
// the screen that answers a press with its click sound and its press animation.

#include "platform/scene/Object.h"

namespace AppScript {
class AppButton;
}
namespace platform {
class Engine;
}

namespace content {

// Builds the event system, an overlay canvas laid out for 1080 x 1920 and the button "OkButton".
platform::Ref<AppScript::AppButton> BuildButtonPanel(platform::Engine& engine);

}  // namespace content
