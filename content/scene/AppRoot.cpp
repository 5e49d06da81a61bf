#include "content/scene/AppRoot.h"

#include "app/core/AppGlobal.h"
#include "app/core/GlobalObject.h"
#include "kit/audio/SoundGroup.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"

namespace content {

using namespace platform;

namespace {
// The interface sounds: a rising chime for yes, a falling one for no; volumes 0..1.
constexpr float kOkVolume = 0.7f;
constexpr float kCancelVolume = 0.6f;
}  // namespace

Ref<AppGlobal> BuildAppRoot(Engine& engine) {
    GameObject& root = engine.CreateObject("AppGlobal");
    // Authored while inactive, so that every component starts with its settings in place.
    root.SetActive(false);
    root.AddComponent<GlobalObject>();
    AppGlobal& global = root.AddComponent<AppGlobal>();

    GameObject& sound = engine.CreateObject("SoundGroup", &root.GetTransform());
    sound.AddComponent<SoundGroup>();
    engine.CreateObject("BGM", &sound.GetTransform()).AddComponent<SoundBGMBase>();
    SoundSEBase& ui = engine.CreateObject("SE_UI", &sound.GetTransform()).AddComponent<SoundSEBase>();
    ui.se_list = {
        {"ok", kOkVolume, Synth::Chirp(880.0f, 1320.0f, 0.09f, "ok")},
        {"cancel", kCancelVolume, Synth::Chirp(660.0f, 392.0f, 0.11f, "cancel")},
    };
    engine.CreateObject("SE_Effect", &sound.GetTransform()).AddComponent<SoundSEBase>();

    root.SetActive(true);
    return MakeRef(&global);
}

}  // namespace content
