#pragma once
// The audio entry of the application: sits on a direct child of the global root (found with
// AppGlobal::GetChild<SoundGroup>(engine)) and holds the music player on its child "BGM" and the effect
// players on "SE_UI" (interface sounds: "ok", "cancel") and "SE_Effect" (game effects). The players
// are looked up on first use and again after one is destroyed; a missing one is skipped, with one
// warning. It also reads and writes the stored sound switch, the preference "bgm" (1 on, 0 off).

#include <array>

#include "kit/audio/SoundBGMBase.h"
#include "kit/audio/SoundSEBase.h"
#include "platform/scene/Component.h"

class SoundGroup : public platform::Component {
public:
    enum class SEType { UI = 0, Effect = 1 };

    SoundGroup() = default;
    SoundGroup(const SoundGroup& other) : platform::Component(other) {}
    PLATFORM_COPYABLE_COMPONENT(SoundGroup)

    // The music player, or null when "BGM" has none.
    SoundBGMBase* GetBGM();
    // The interface or effect player, or null (also for any other value).
    SoundSEBase* GetSE(SEType seType);

    // Does nothing.
    void CheckSoundEnable() {}
    // The stored switch: true unless "bgm" holds something other than 1 (missing counts as on).
    bool ReadSoundEnable() const;
    // Stores the switch and saves the preferences at once.
    void WriteSoundEnable(bool b);
    // Switches every player on or off; off pauses the music at the next frame (keeping its volume)
    // and stops the effects. On restarts nothing. The stored switch is neither read nor written.
    void SetSoundEnable(bool b);

private:
    void Init();
    template <class T>
    void Complete(platform::Ref<T>& player, const char* childName, std::size_t slot);

    platform::Ref<SoundBGMBase> bgm;
    platform::Ref<SoundSEBase> se_ui;
    platform::Ref<SoundSEBase> se_effect;
    std::array<bool, 3> _reportedMissing{};
};
