// Audio sources over the null backend, the muted fallback, synthesised sounds; clipboard and screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        // Set before the source is created, so the source's sounds go to this recorder and not to
        // a sound device.
        Audio::SetBackend(engine, backend);
        engine.SetHeadlessFrameDelta(0.1f);
        source = &engine.CreateObject("Speaker").AddComponent<AudioSource>();
    }
    // The fixture keeps its own reference to the backend to read the recorded calls and the number
    // of sounds still playing.
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    Engine engine;
    AudioSource* source;
    // At 0.1 s a frame this clip still plays after two frames (0.2 s) and has ended after three
    // (0.3 s). The tests below count on that.
    AudioClipPtr shortClip = Synth::Click(1800.0f, 0.25f, "ok");
};

TEST_F(AudioFixture, PlayPauseResumeStopOfALoop) {
    source->SetClip(Synth::MusicLoop(1.0f));
    source->SetLoop(true);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    // Three seconds, so the one-second loop passes its end several times.
    engine.RunFrames(30);
    EXPECT_TRUE(source->IsPlaying()) << "a loop never ends";
    source->Pause();
    // Paused is a state of its own: the source no longer counts as playing, yet it can resume,
    // which a stopped one is not asked to do here.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The whole list is compared, so the loop's passes in between must not start the music again.
    EXPECT_EQ(backend->Calls(),
              (std::vector<std::string>{"play music 100%", "pause music", "resume music", "stop music"}));
}

TEST_F(AudioFixture, OneShotsOverlapEndByTheirLengthAndFollowTheSourceVolume) {
    source->SetVolume(0.5f);
    // The backend gets the product of both volumes: 0.5 * 0.8 = 0.4, recorded as 40%.
    source->PlayOneShot(shortClip, 0.8f);
    engine.Step();
    source->PlayOneShot(shortClip);
    EXPECT_EQ(backend->PlayingCount(), 2);
    EXPECT_TRUE(source->IsPlaying());
    source->SetVolume(1.0f);
    EXPECT_EQ(backend->Calls()[0], "play ok 40%");
    engine.RunFrames(2);  // the first ends at 0.25 s, the second 0.1 s later
    EXPECT_EQ(backend->PlayingCount(), 1);
    // Now the second one-shot is 0.3 s old as well, and with nothing left to sound the source
    // stops counting as playing.
    engine.Step();
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(shortClip);
    source->PlayOneShot(shortClip);
    source->Stop();
    EXPECT_EQ(backend->PlayingCount(), 0) << "stop silences every one-shot";
}

TEST_F(AudioFixture, PlayRestartsAndDisablingTheSourceStopsIt) {
    source->SetClip(shortClip);
    source->Play();
    engine.RunFrames(2);
    // Four frames are 0.4 s, longer than the clip. It still plays at the end only because this
    // call set it back to the start, leaving 0.2 s played.
    source->Play();  // from the start again
    engine.RunFrames(2);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Set while the source is disabled, so that enabling it is what starts the clip, without a
    // call to Play.
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST(AudioFallbackTest, WithoutADeviceTheGameGoesOnMutedWithOneWarningAndNoLineOfTheSoundLibrary) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the memory getenv points to. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    std::string saved = previous != nullptr ? previous : "";
    // A driver that does not exist, and ALSA, which on a machine without a sound card speaks of
    // every configuration step it fails.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        // Closes a device opened earlier, so that the next request opens one with the driver just
        // named.
        Audio::CloseDevice();
        // Captures the process's error stream itself, because the sound library writes there
        // directly and not through the platform's log.
        testing::internal::CaptureStderr();
        bool audible = false;
        {
            testing_support::LogCapture log;
            audible = Audio::Device() != nullptr;
            // Asks a second time: the failure must not be reported again, which the count of one
            // warning below confirms.
            Audio::Device();
            // Whether a driver opens depends on the machine, so the muted behaviour is checked
            // only where no device was found.
            if (!audible) {
                Engine engine;
                AudioSource& source = engine.CreateObject("S").AddComponent<AudioSource>();
                source.PlayOneShot(Synth::Clink());
                EXPECT_TRUE(source.IsPlaying()) << driver << ": the state is kept while muted";
                EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << driver;
            }
        }
        // Closed before the captured text is fetched, so that lines written while closing are
        // checked too.
        Audio::CloseDevice();
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << driver << ":\n" << terminal;
        if (audible)
            std::printf("%s opened a sound device here: only the library's silence is checked\n", driver);
    }
    // The variable belongs to the whole process and would change the driver for later tests. One
    // that was not set before is removed, not set to empty text.
    if (previous != nullptr)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(MixerTest, TheMixerKeepsEachSourceOnItsOwnChannels) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous != nullptr ? previous : "";
    // SDL's dummy driver accepts sound without any hardware, so the real mixer can run on a
    // machine without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio::CloseDevice();
    {
        testing_support::LogCapture log;
        if (Audio::Device() == nullptr) {
            Audio::CloseDevice();
            GTEST_SKIP() << "SDL_mixer does not open with the dummy driver here";
        }
    }
    // No backend is set on this engine, unlike in the fixture, so the sources play through the
    // device opened above.
    Engine engine;
    AudioSource& music = engine.CreateObject("BGM").AddComponent<AudioSource>();
    AudioSource& effects = engine.CreateObject("SE").AddComponent<AudioSource>();
    music.SetClip(Synth::MusicLoop(1.0f));
    music.SetLoop(true);
    music.Play();
    effects.PlayOneShot(Synth::Click());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effects.IsPlaying());
    // The music must go on here: a stop that halted the mixer's channels as a whole would silence
    // it too.
    effects.Stop();
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_TRUE(music.IsPlaying()) << "stopping one source leaves the other";
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    // Closed while the dummy driver is still named, so a later test opens its device afresh with
    // the restored setting.
    Audio::CloseDevice();
    if (previous != nullptr)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(SynthTest, ClipsHaveTheirLengthAndSound) {
    AudioClipPtr clink = Synth::Clink(2600.0f, 0.18f);
    EXPECT_NEAR(clink->Length(), 0.18f, 1e-3f);
    // Counts samples above about a tenth of the 16-bit range, so a clip of the right length that
    // is silent or nearly so fails.
    int loud = 0;
    for (std::int16_t s : clink->Pcm())
        loud += std::abs(s) > 3000 ? 1 : 0;
    EXPECT_GT(loud, 100);
    AudioClipPtr music = Synth::MusicLoop(2.0f);
    EXPECT_NEAR(music->Length(), 2.0f, 1e-3f);
    EXPECT_LT(std::abs(music->Pcm().front()), 200) << "soft ends so the loop meets itself";
    EXPECT_LT(std::abs(music->Pcm().back()), 200);
}

TEST(SynthTest, AChirpGlidesFromItsStartPitchToItsEndPitchAndFadesOut) {
    // Zero crossings per second over a stretch of the clip, about twice the pitch there.
    auto pitch = [](const AudioClipPtr& clip, float from, float to) {
        // Only the left sample of each frame is compared, at even indices. Comparing neighbours in
        // the array would mix the two channels.
        const auto& pcm = clip->Pcm();  // stereo frames
        const std::size_t frames = pcm.size() / 2;
        const auto a = static_cast<std::size_t>(from * static_cast<float>(frames));
        const auto b = static_cast<std::size_t>(to * static_cast<float>(frames));
        int crossings = 0;
        // Starts one past the first frame because each step looks back at the frame before; with a
        // = 0 an earlier start would read before the array.
        for (std::size_t i = a + 1; i < b; ++i)
            crossings += (pcm[2 * i - 2] < 0) != (pcm[2 * i] < 0) ? 1 : 0;
        // Two crossings make one period, hence the half. The stretch from 0.04 to 0.14 of a 0.12 s
        // clip lasts 0.012 s, so 23 crossings read as about 958 Hz.
        return static_cast<float>(crossings) / 2.0f / (clip->Length() * (to - from));
    };
    struct Case {
        float start, end;
    } cases[] = {{880.0f, 1320.0f}, {660.0f, 392.0f}};
    // One glide rises and one falls. Early on, the expected pitch is 880 + 440 * 0.18 = 959.2 Hz
    // for the first and 660 - 268 * 0.18 = 611.8 Hz for the second.
    for (const Case& c : cases) {
        AudioClipPtr chirp = Synth::Chirp(c.start, c.end, 0.12f, "chime");
        EXPECT_NEAR(chirp->Length(), 0.12f, 1e-3f);
        // Past the attack the glide is 18 % of the way on average over this stretch.
        EXPECT_NEAR(pitch(chirp, 0.04f, 0.14f), c.start + (c.end - c.start) * 0.18f, c.start * 0.1f);
        EXPECT_NEAR(pitch(chirp, 0.55f, 0.8f), c.end, c.end * 0.1f);
        EXPECT_LT(std::abs(chirp->Pcm().front()), 2000) << "no click at the start";
        EXPECT_LT(std::abs(chirp->Pcm().back()), 200);
    }
}

TEST(ClipboardTest, HeadlessTextIsKeptInMemory) {
    Engine engine;
    // Quotes, brackets and multi-byte characters must come back byte for byte, through both forms
    // of the getter.
    Clipboard::SetText("[{\"id\":1}] コイン");
    EXPECT_EQ(Clipboard::GetText(), "[{\"id\":1}] コイン");
    EXPECT_EQ(Clipboard::GetText(engine), "[{\"id\":1}] コイン");
}

TEST(ScreenTest, SafeAreaIsTheWholeScreenUnlessOverridden) {
    Screen::SetSize(1170, 2532);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1170, 2532}));
    // The upper edge is y plus height: 102 + 2342 = 2444.
    Screen::SetSafeAreaOverride(Rect{0, 102, 1170, 2342});
    EXPECT_EQ(Screen::SafeArea().YMax(), 2444.0f);
    // An empty optional removes the override, which otherwise outlasts this test, as the screen's
    // state is shared by the process.
    Screen::SetSafeAreaOverride(std::nullopt);
    // A height of zero must give an aspect of 0, not a division by zero.
    Screen::SetSize(0, 0);
    EXPECT_EQ(Screen::Aspect(), 0.0f);
    Screen::SetSize(720, 1280);
    EXPECT_FLOAT_EQ(Screen::Aspect(), 0.5625f);
}

}  // namespace
