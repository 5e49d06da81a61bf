#include "kit/buttons/AppButtonSound.h"

#include "app/core/AppGlobal.h"
#include "kit/audio/SoundGroup.h"
#include "platform/core/Log.h"

namespace AppScript::UI {

platform::Ref<SoundSEBase> AppButtonSound::SeBase;

void AppButtonSound::Play(SoundType soundType) {
    if (!SeBase.Alive()) {
        SoundGroup* group = AppGlobal::GetChild<SoundGroup>();
        if (group == nullptr) {
            platform::Log::Warning("SoundGroupが見つかりませんでした。AppButtonはサウンドを再生しません。");
            return;
        }
        SoundSEBase* player = group->GetSE(SoundGroup::SEType::UI);
        if (player == nullptr) {
            platform::Log::Warning(
                "AppButtonSound: the sound group has no interface player; buttons stay silent");
            return;
        }
        SeBase = platform::MakeRef(player);
    }
    switch (soundType) {
        case SoundType::No:
            platform::Log::Info("button sound: no");
            SeBase->PlaySE("cancel");
            break;
        case SoundType::Yes:
            platform::Log::Info("button sound: yes");
            SeBase->PlaySE("ok");
            break;
        case SoundType::None:
            break;
    }
}

}  // namespace AppScript::UI
