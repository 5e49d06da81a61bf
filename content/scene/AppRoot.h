#pragma once
// The application's global root: the object that lives for the whole run, with its services on
// direct children. Today the sound group: music on "BGM" (no clip yet), the interface sounds "ok"
// and "cancel" on "SE_UI", and an empty game-effect player on "SE_Effect".

#include "platform/scene/Object.h"

class AppGlobal;

namespace platform {
class Engine;
}

namespace content {

// Builds the root "AppGlobal" (kept across scene changes, once per name) and returns it.
platform::Ref<AppGlobal> BuildAppRoot(platform::Engine& engine);

}  // namespace content
