#pragma once
// The click sounds of buttons, played on the interface effect player of the sound group found under
// the engine's global root. Each engine caches its player; a missing group or player is looked up
// again next time.

#include "kit/audio/SoundSEBase.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
}

namespace AppScript::UI {

class AppButtonSound {
public:
    // Yes plays "ok", No plays "cancel", None nothing.
    enum class SoundType { Yes = 0, No = 1, None = -1 };

    // Finds `engine`'s player when none is cached (for every type, None included), warning when
    // there is no sound group or it has no interface player; then plays the type's sound.
    static void Play(platform::Engine& engine, SoundType soundType);
};

}  // namespace AppScript::UI
