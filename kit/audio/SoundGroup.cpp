/*
 * Finds the three players on their child objects and passes the sound switch on to them. GetBGM,
 * GetSE and SetSoundEnable run Init first, so a player that was destroyed or added late is looked
 * up again on the next call. The stored preference is handled apart from the players: a caller
 * that wants both must write it and call SetSoundEnable.
 */
#include "kit/audio/SoundGroup.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/preferences/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
const char* const kPreferenceKey = "bgm";
}

template <class T>
void SoundGroup::Complete(platform::Ref<T>& player, const char* childName, std::size_t slot) {
    if (player.Alive())
        return;
    platform::Transform* child = GetTransform().Find(childName);
    player = platform::MakeRef(child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr);
    // Finding a player clears its flag, so losing it later is reported once more.
    if (player.Alive()) {
        _reportedMissing[slot] = false;
    } else if (!_reportedMissing[slot]) {
        platform::Log::Warning(std::string("SoundGroup: no player on the child \"") + childName +
                               "\"; its sounds are skipped");
        _reportedMissing[slot] = true;
    }
}

void SoundGroup::Init() {
    Complete(bgm, "BGM", 0);
    Complete(se_ui, "SE_UI", 1);
    Complete(se_effect, "SE_Effect", 2);
}

SoundBGMBase* SoundGroup::GetBGM() {
    Init();
    return bgm.Get();
}

SoundSEBase* SoundGroup::GetSE(SEType seType) {
    Init();
    switch (seType) {
        case SEType::UI:
            return se_ui.Get();
        case SEType::Effect:
            return se_effect.Get();
    }
    // Reached only by a value cast from outside the enum.
    return nullptr;
}

bool SoundGroup::ReadSoundEnable() const {
    return platform::Preferences::Store(GetEngine()).GetInt(kPreferenceKey, 1) == 1;
}

void SoundGroup::WriteSoundEnable(bool b) {
    auto& store = platform::Preferences::Store(GetEngine());
    store.SetInt(kPreferenceKey, b ? 1 : 0);
    store.Save();
}

void SoundGroup::SetSoundEnable(bool b) {
    Init();
    if (!b) {
        if (SoundBGMBase* music = bgm.Get()) {
            // With no time and no length, the next StepFadeOut pauses the source and returns
            // before it touches the volume.
            music->bgm_vol_timer = 0.0f;
            music->fade_out_duration = 0.0f;
            music->bgm_state = SoundBGMBase::BgmState::FadeOut;
        }
        for (SoundSEBase* effects : {se_ui.Get(), se_effect.Get()})
            if (effects != nullptr)
                effects->StopSE();
    }
    // The field is set directly because SetEnableBgm(false) would start a 0.2 s fade in place of
    // the immediate pause.
    if (SoundBGMBase* music = bgm.Get())
        music->enableBGM = b;
    for (SoundSEBase* effects : {se_ui.Get(), se_effect.Get()})
        if (effects != nullptr)
            effects->enableSe = b;
}
