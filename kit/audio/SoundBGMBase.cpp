/*
 * Runs the music as a state machine stepped once a frame: PlayBgm and StopBgm set the state and
 * the timer, and Update carries the change out on the source. Delay leads through FadeIn to Play,
 * FadeOut leads to Stop, and Play and Stop wait for the next request. The timed states share
 * bgm_vol_timer, so a new request replaces the one in progress.
 */
#include "kit/audio/SoundBGMBase.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

// Takes over the authored settings only: the copy begins in Stop, without a source and with the
// clip not yet started.
SoundBGMBase::SoundBGMBase(const SoundBGMBase& other)
    : platform::Component(other),
      BGM_DELAY_TIME(other.BGM_DELAY_TIME),
      BGM_FADE_IN_TIME(other.BGM_FADE_IN_TIME),
      BGM_FADE_IN_TIME_UNPAUSE(other.BGM_FADE_IN_TIME_UNPAUSE),
      BGM_FADE_OUT_TIME_DEAD(other.BGM_FADE_OUT_TIME_DEAD),
      BGM_FADE_OUT_TIME_CLEAR(other.BGM_FADE_OUT_TIME_CLEAR),
      bgm(other.bgm),
      max_bgm_vol(other.max_bgm_vol),
      enableBGM(other.enableBGM) {}

void SoundBGMBase::Start() {
    auto& source = GetGameObject().AddComponent<platform::AudioSource>();
    source.SetClip(bgm);
    source.SetLoop(true);
    bgmSource = platform::MakeRef(&source);
}

void SoundBGMBase::Update() {
    // Until Start has added the source no timer runs, so a PlayBgm made earlier keeps its full
    // delay.
    if (!bgmSource.Alive())
        return;
    const float dt = platform::Time::DeltaTime(GetEngine());
    switch (bgm_state) {
        case BgmState::Delay:
            StepDelay(dt);
            break;
        case BgmState::FadeIn:
            StepFadeIn(dt);
            break;
        case BgmState::FadeOut:
            StepFadeOut(dt);
            break;
        case BgmState::Stop:
        case BgmState::Play:
            break;
    }
}

void SoundBGMBase::StepDelay(float dt) {
    bgm_vol_timer -= dt;
    if (bgm_vol_timer > 0.0f)
        return;
    bgm_state = BgmState::FadeIn;
    bgmSource->SetVolume(0.0f);
    // isPlayingBGM stays true through pauses, which is how a resume is told from the first start.
    if (isPlayingBGM) {
        bgm_vol_timer = fade_in_duration = BGM_FADE_IN_TIME_UNPAUSE;
        bgmSource->UnPause();
    } else {
        isPlayingBGM = true;
        bgm_vol_timer = fade_in_duration = BGM_FADE_IN_TIME;
        bgmSource->Play();
    }
}

void SoundBGMBase::StepFadeIn(float dt) {
    bgm_vol_timer -= dt;
    if (bgm_vol_timer <= 0.0f) {
        bgm_vol_timer = 0.0f;
        bgm_state = BgmState::Play;
    }
    // A fade-in of no length reaches the full volume at once instead of dividing by zero.
    if (fade_in_duration <= 0.0f) {
        bgm_vol_timer = 0.0f;
        bgm_state = BgmState::Play;
        bgmSource->SetVolume(max_bgm_vol);
        return;
    }
    // With a 5 s fade, 2 s left and a maximum of 0.8, the volume is 0.8 * (5 - 2) / 5 = 0.48.
    bgmSource->SetVolume(max_bgm_vol * (fade_in_duration - bgm_vol_timer) / fade_in_duration);
}

void SoundBGMBase::StepFadeOut(float dt) {
    bgm_vol_timer -= dt;
    if (bgm_vol_timer <= 0.0f) {
        bgm_vol_timer = 0.0f;
        bgm_state = BgmState::Stop;
        bgmSource->Pause();
    }
    // A fade-out of no length pauses and leaves the volume as it was.
    if (fade_out_duration <= 0.0f)
        return;
    const float target = bgm_vol_timer / fade_out_duration * max_bgm_vol;
    // A fade-out never raises the volume: stopped at 0.3 during a fade-in to 1.0, the music holds
    // 0.3 until the target drops to that.
    if (bgmSource->Volume() >= target)
        bgmSource->SetVolume(target);
}

void SoundBGMBase::PlayBgm() {
    if (!enableBGM)
        return;
    bgm_state = BgmState::Delay;
    bgm_vol_timer = BGM_DELAY_TIME;
    if (bgmSource.Alive() && bgmSource->IsPlaying())
        bgmSource->Pause();
}

void SoundBGMBase::StopBgm(float duration) {
    bgm_vol_timer = fade_out_duration = duration;
    bgm_state = BgmState::FadeOut;
}

void SoundBGMBase::SetEnableBgm(bool isEnableBgm) {
    enableBGM = isEnableBgm;
    if (!isEnableBgm)
        StopBgm(0.2f);
}
