/*
 * Plays effects by name: PlaySE looks the entry up in se_list, gives the shared source its volume
 * and fires its clip as a one-shot. Start adds the source before it calls Init, so an override of
 * Init can already use it.
 */
#include "kit/audio/SoundSEBase.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

// The source is left out, so the copy adds its own in Start.
SoundSEBase::SoundSEBase(const SoundSEBase& other)
    : platform::Component(other), se_list(other.se_list), enableSe(other.enableSe) {}

void SoundSEBase::Start() {
    seSource = platform::MakeRef(&GetGameObject().AddComponent<platform::AudioSource>());
    Init();
}

bool SoundSEBase::HasSource() {
    if (seSource.Alive())
        return true;
    // Warns once per player, however many effects are asked for before the source exists.
    if (!_reportedNoSource) {
        platform::Log::Warning("SoundSEBase \"" + Name() +
                               "\": no audio source yet; its effects stay silent");
        _reportedNoSource = true;
    }
    return false;
}

const SoundSEBase::SeInfo* SoundSEBase::FindSeInfo(const std::string& name) const {
    for (const SeInfo& info : se_list)
        if (info.name == name)
            return &info;
    return nullptr;
}

void SoundSEBase::PlaySE(const std::string& se_name) {
    if (!enableSe)
        return;
    // The name is checked before the source, so an unknown name is logged even while there is no
    // source.
    const SeInfo* info = FindSeInfo(se_name);
    if (info == nullptr) {
        platform::Log::Info(platform::FormatComposite("================ SE NOT FOUND [{0}]", se_name));
        return;
    }
    if (!HasSource())
        return;
    seSource->SetVolume(info->vol);
    seSource->PlayOneShot(info->clip);
}

void SoundSEBase::StopSE() {
    if (seSource.Alive() && seSource->IsPlaying())
        seSource->Stop();
}

void SoundSEBase::SetEnableSe(bool enable) {
    enableSe = enable;
    if (!enable)
        StopSE();
}
