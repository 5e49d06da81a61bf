/*
 * Finds the interface effect player of an engine, keeps it in a service on that engine and plays
 * one named effect on it per call. The player is looked up before the sound type is examined, and
 * again whenever the kept reference is no longer alive.
 */
#include "kit/buttons/AppButtonSound.h"

#include "app/core/AppGlobal.h"
#include "kit/audio/SoundGroup.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace AppScript::UI {

namespace {
// The interface effect player of one engine, once found.
struct ButtonSoundPlayer {
    explicit ButtonSoundPlayer(platform::Engine&) {}
    platform::Ref<SoundSEBase> SeBase;
};
}  // namespace

void AppButtonSound::Play(platform::Engine& engine, SoundType soundType) {
    // A reference into the service, so the assignment further down is what later calls on this
    // engine find.
    platform::Ref<SoundSEBase>& cached = engine.GetOrAddService<ButtonSoundPlayer>().SeBase;
    if (!cached.Alive()) {
        SoundGroup* group = AppGlobal::GetChild<SoundGroup>(engine);
        if (group == nullptr) {
            // Returning here leaves the cache as it was, so the next call searches and warns
            // again.
            platform::Log::Warning("SoundGroupが見つかりませんでした。AppButtonはサウンドを再生しません。");
            return;
        }
        SoundSEBase* player = group->GetSE(SoundGroup::SEType::UI);
        if (player == nullptr) {
            platform::Log::Warning(
                "AppButtonSound: the sound group has no interface player; buttons stay silent");
            return;
        }
        cached = platform::MakeRef(player);
    }
    switch (soundType) {
        case SoundType::No:
            platform::Log::Info("button sound: no");
            cached->PlaySE("cancel");
            break;
        case SoundType::Yes:
            platform::Log::Info("button sound: yes");
            cached->PlaySE("ok");
            break;
        case SoundType::None:
            break;
    }
}

}  // namespace AppScript::UI
