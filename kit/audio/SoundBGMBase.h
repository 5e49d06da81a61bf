#pragma once
// The music player: one looping source that it adds to its own object at its first frame, driven by
// a small state machine of delay, fade-in, play and fade-out on the frame's scaled delta time. The
// clip starts from its beginning once; every later start resumes it where it was paused.

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

class SoundBGMBase : public platform::Component {
public:
    enum class BgmState { Stop = 0, Delay = 1, FadeIn = 2, Play = 3, FadeOut = 4 };

    SoundBGMBase() = default;
    SoundBGMBase(const SoundBGMBase& other);
    PLATFORM_COPYABLE_COMPONENT(SoundBGMBase)

    // Seconds.
    float BGM_DELAY_TIME = 0.5f;
    float BGM_FADE_IN_TIME = 5.0f;          // when the clip starts for the first time
    float BGM_FADE_IN_TIME_UNPAUSE = 1.0f;  // when it resumes
    float BGM_FADE_OUT_TIME_DEAD = 3.0f;    // for callers; the player does not read it
    float BGM_FADE_OUT_TIME_CLEAR = 0.5f;   // for callers; the player does not read it
    platform::AudioClipPtr bgm;
    // The volume at the end of a fade-in, 0..1; silent until authored.
    float max_bgm_vol = 0.0f;
    platform::Ref<platform::AudioSource> bgmSource;
    float bgm_vol_timer = 0.0f;  // seconds left in the current timed state
    float fade_in_duration = 0.0f;
    float fade_out_duration = 0.0f;
    BgmState bgm_state = BgmState::Stop;
    bool isPlayingBGM = false;  // the clip has been started once
    bool enableBGM = true;

    // Starts (or resumes) the music after the delay; pauses it now when it plays. Needs enableBGM.
    void PlayBgm();
    // Fades out over `duration` seconds, whatever the state, then pauses.
    void StopBgm(float duration);
    // Disabling fades the music out over 0.2 s.
    void SetEnableBgm(bool isEnableBgm);

protected:
    // Adds the looping source with the clip; nothing plays yet.
    void Start() override;
    void Update() override;

private:
    void StepDelay(float dt);
    void StepFadeIn(float dt);
    void StepFadeOut(float dt);
};
