// The sound group and its players on the null audio backend, stepped by a fixed frame time, with
// the stored sound switch in an in-memory preference store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitTestScene.h"
#include "platform/preferences/PreferenceStore.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;
using State = SoundBGMBase::BgmState;

// Counts the saves asked of it.
struct CountingStore : MemoryPreferenceStore {
    // Counts the request and reports success without passing it on, so a test can tell how often
    // the code under test asked for a save.
    bool Save() override {
        ++saves;
        return true;
    }
    int saves = 0;
};

class SoundGroupTest : public kit_test::KitScene {
protected:
    // The store and the frame time are set before the group is built, because MakeSoundGroup
    // already steps the engine once. That step also gives the music player its source, so the clip
    // can be set only afterwards.
    SoundGroupTest() {
        Preferences::SetStore(engine, store);
        engine.SetHeadlessFrameDelta(0.125f);  // exact in binary, so the timers end on a frame
        group = &MakeSoundGroup();
        music = group->GetBGM();
        music->bgm = Synth::MusicLoop(1.0f);
        music->bgmSource->SetClip(music->bgm);
        music->max_bgm_vol = 0.8f;
    }

    float Volume() const { return music->bgmSource->Volume(); }

    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>();
    SoundGroup* group = nullptr;
    SoundBGMBase* music = nullptr;
    testing_support::LogCapture logs;
};

// Follows one player through its states: Delay, FadeIn, Play, Stop, and FadeOut when it is
// disabled. At 0.125 s a frame, 4 frames cover the delay and 8 frames make one second of fade.
TEST_F(SoundGroupTest, MusicWaitsRisesAndLaterResumesWithAShortFade) {
    music->PlayBgm();
    engine.RunFrames(3);  // 0.375 s of the 0.5 s delay
    EXPECT_EQ(music->bgm_state, State::Delay);
    EXPECT_FALSE(music->bgmSource->IsPlaying());
    // The fourth frame brings the timer to exactly 0.5 s, which both starts the source and enters
    // the fade.
    engine.Step();
    EXPECT_EQ(music->bgm_state, State::FadeIn);
    EXPECT_TRUE(music->bgmSource->IsPlaying());
    std::vector<float> rise;
    // One reading per second: 0.16, 0.32, 0.48, 0.64 and finally the maximum of 0.8.
    for (int i = 0; i < 5; ++i) {
        engine.RunFrames(8);
        rise.push_back(Volume());
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(rise[i], 0.8f * static_cast<float>(i + 1) / 5.0f, 1e-4f) << "a linear rise over 5 s";
    EXPECT_EQ(music->bgm_state, State::Play);

    // Playing again pauses at once and resumes (never restarts) after the delay, over 1 s.
    music->PlayBgm();
    EXPECT_TRUE(music->bgmSource->IsPaused());
    engine.RunFrames(4);
    EXPECT_FALSE(music->bgmSource->IsPaused());
    // The first start used the long fade of 5 s; the duration is replaced when the music resumes.
    EXPECT_FLOAT_EQ(music->fade_in_duration, 1.0f);
    engine.RunFrames(8);
    EXPECT_EQ(music->bgm_state, State::Play);
    EXPECT_NEAR(Volume(), 0.8f, 1e-4f);
    // A resumed clip does not reach the backend as another "play" call, so a second one here would
    // mean the music began again from its start.
    int starts = 0;
    for (const std::string& call : audio->Calls())
        starts += call.rfind("play music", 0) == 0 ? 1 : 0;
    EXPECT_EQ(starts, 1);

    // A timed stop lowers the volume linearly and pauses at the end.
    music->StopBgm(1.0f);
    // Half of the one-second fade: 0.8 * 0.5 = 0.4.
    engine.RunFrames(4);
    EXPECT_NEAR(Volume(), 0.4f, 1e-4f);
    engine.RunFrames(4);
    EXPECT_EQ(music->bgm_state, State::Stop);
    EXPECT_NEAR(Volume(), 0.0f, 1e-5f);
    EXPECT_TRUE(music->bgmSource->IsPaused());

    music->SetEnableBgm(false);
    EXPECT_FLOAT_EQ(music->fade_out_duration, 0.2f);
    music->PlayBgm();
    // Disabling put the player into FadeOut although it had already stopped, and PlayBgm must
    // leave that state alone instead of moving to Delay.
    EXPECT_EQ(music->bgm_state, State::FadeOut) << "disabled music does not start";
}

TEST_F(SoundGroupTest, ZeroLengthFadesNeitherDivideByZeroNorTouchTheVolume) {
    music->BGM_FADE_IN_TIME = 0.0f;
    music->PlayBgm();
    // Four frames use up the delay and the other two leave room for the empty fade to finish. The
    // volume must then be the full 0.8, not the result of 0 / 0.
    engine.RunFrames(6);
    EXPECT_EQ(music->bgm_state, State::Play);
    EXPECT_FLOAT_EQ(Volume(), 0.8f);

    // Switching sound off fades out over no time: paused at the next frame, the volume kept.
    group->SetSoundEnable(false);
    EXPECT_TRUE(music->bgmSource->IsPlaying());
    engine.Step();
    EXPECT_TRUE(music->bgmSource->IsPaused());
    EXPECT_FLOAT_EQ(Volume(), 0.8f);
    EXPECT_FALSE(music->enableBGM);
    group->SetSoundEnable(true);
    // 1.25 s is longer than the 0.5 s delay, so a restart that had been scheduled by mistake would
    // be heard by now.
    engine.RunFrames(10);
    EXPECT_TRUE(music->bgmSource->IsPaused()) << "switching on restarts nothing";
    EXPECT_TRUE(music->enableBGM);
}

TEST_F(SoundGroupTest, EffectsPlayTheFirstEntryOfTheirNameOnOneSource) {
    SoundSEBase* ui = group->GetSE(SoundGroup::SEType::UI);
    SoundSEBase* effects = group->GetSE(SoundGroup::SEType::Effect);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(ui, effects);
    // A value that names no player gives null, so callers that cast have to check the result.
    EXPECT_EQ(group->GetSE(static_cast<SoundGroup::SEType>(2)), nullptr);

    // Added at the back under a name already taken. Were it chosen, the backend would report
    // "second ok" at 30% and not "ok" at 100%.
    ui->se_list.push_back({"ok", 0.3f, Synth::Click(500.0f, 0.05f, "second ok")});
    // Discards whatever was played so far, so the next call returns these two effects alone.
    TakePlayed();
    ui->PlaySE("ok");
    ui->PlaySE("cancel");
    EXPECT_EQ(TakePlayed(), (std::vector<std::string>{"play ok 100%", "play cancel 50%"}));
    logs.Clear();
    // Names are compared with regard to case, so this matches neither "ok" entry and is logged as
    // not found.
    ui->PlaySE("Ok");
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_TRUE(logs.Contains("================ SE NOT FOUND [Ok]"));

    // Switching sound off stops what plays and silences further effects without a log line.
    ui->PlaySE("ok");
    group->SetSoundEnable(false);
    EXPECT_EQ(audio->PlayingCount(), 0);
    logs.Clear();
    TakePlayed();
    // An unknown name would normally be logged; silence here shows that the switch is tested
    // before the name is looked up.
    ui->PlaySE("missing");
    ui->PlaySE("ok");
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_TRUE(logs.messages.empty());
    group->SetSoundEnable(true);
    ui->PlaySE("ok");
    EXPECT_EQ(TakePlayed().size(), 1u);
    // The player's own switch also stops the effect just started, without going through the group.
    ui->SetEnableSe(false);
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(SoundGroupTest, TheStoredSwitchIsOnUnlessItHoldsSomethingOtherThanOne) {
    // When `stored` is false the key is absent and sound counts as on. Among stored values 1 alone
    // means on; 2 and -1 mean off, so the value is not treated as a plain truth value.
    struct Case {
        bool stored;
        int value;
        bool expected;
    } cases[] = {{false, 0, true}, {true, 1, true}, {true, 0, false}, {true, 2, false}, {true, -1, false}};
    for (const Case& c : cases) {
        store->DeleteAll();
        if (c.stored)
            store->SetInt("bgm", c.value);
        EXPECT_EQ(group->ReadSoundEnable(), c.expected) << c.stored << " " << c.value;
    }
    Engine later;  // current from here on: the group keeps to its own engine's store
    auto laterStore = std::make_shared<MemoryPreferenceStore>();
    Preferences::SetStore(later, laterStore);
    group->WriteSoundEnable(false);
    // The default of 7 is never written, so reading it back would mean that the key is missing.
    EXPECT_EQ(store->GetInt("bgm", 7), 0);
    EXPECT_EQ(store->saves, 1);
    group->WriteSoundEnable(true);
    EXPECT_EQ(store->GetInt("bgm", 7), 1);
    EXPECT_EQ(store->saves, 2);
    // Changes the players alone. The stored 1 stays, and a later ReadSoundEnable would still
    // report sound as on.
    group->SetSoundEnable(false);
    EXPECT_EQ(store->GetInt("bgm", 7), 1) << "switching is not storing";
    EXPECT_FALSE(laterStore->HasKey("bgm"));
}

TEST_F(SoundGroupTest, MissingPlayersAreSkippedWithOneWarningAndFoundAgainLater) {
    GameObject& bare = engine.CreateObject("Bare");
    SoundGroup& empty = bare.AddComponent<SoundGroup>();
    logs.Clear();
    // The two switches and the two lookups below all miss the same children, yet each missing
    // child may be reported just once.
    empty.SetSoundEnable(false);
    empty.SetSoundEnable(true);
    EXPECT_EQ(empty.GetBGM(), nullptr);
    EXPECT_EQ(empty.GetSE(SoundGroup::SEType::UI), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 3u) << "one per missing child";

    // The earlier failure must not be remembered as final: a child added later under the expected
    // name is found at the next request.
    SoundSEBase& late = engine.CreateObject("SE_UI", &bare.GetTransform()).AddComponent<SoundSEBase>();
    EXPECT_EQ(empty.GetSE(SoundGroup::SEType::UI), &late);
    logs.Clear();
    late.PlaySE("ok");
    // An entry without a clip. It also serves the last call below, where the player has a source
    // and has to cope with the null clip.
    late.se_list.push_back({"ok", 1.0f, nullptr});
    late.PlaySE("ok");
    late.PlaySE("ok");
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u) << "no source before its first frame, said once";
    engine.Step();
    EXPECT_NO_THROW(late.PlaySE("ok"));

    // A destroyed player is looked up again.
    engine.Destroy(late.GetGameObject());
    SoundSEBase& replacement = engine.CreateObject("SE_UI", &bare.GetTransform()).AddComponent<SoundSEBase>();
    EXPECT_EQ(empty.GetSE(SoundGroup::SEType::UI), &replacement);
}

}  // namespace
