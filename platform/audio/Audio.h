#pragma once
// Sound: clips, the backend that plays them, and audio sources on scene objects.
//
// The sound device is the process's (one output, SDL2_mixer), shared by every engine; each engine
// plays through its own backend, which is the device unless one was set for it. When no audio
// device opens (a server, CI), the game goes on muted with one warning: each engine then plays
// through a null backend of its own, which keeps the same state (what plays, paused, volumes, when
// a clip ends by its length, on that engine's clock) without making a sound. Tests set the null
// backend themselves.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class AudioClip {
public:
    // Samples in -1..1, interleaved when stereo.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, int channels, int sampleRate,
                                                  std::string name = {});
    // A WAV file; null and an error line when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    ~AudioClip();

    const std::string& Name() const { return _name; }
    // Seconds.
    float Length() const { return _length; }
    // 16-bit stereo at 44.1 kHz, the form the mixer plays.
    const std::vector<std::int16_t>& Pcm() const { return _pcm; }
    // The backend's own data for this clip (the mixer's chunk), made on first play.
    void* backendData = nullptr;
    std::function<void(void*)> releaseBackendData;

private:
    std::string _name;
    float _length = 0.0f;
    std::vector<std::int16_t> _pcm;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// One playing sound. The serial keeps a handle from reaching a channel reused by another sound.
struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
    bool IsValid() const { return channel >= 0; }
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts the clip; an invalid voice when it cannot (no free channel).
    virtual Voice Play(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void Stop(const Voice& voice) = 0;
    virtual void Pause(const Voice& voice) = 0;
    virtual void Resume(const Voice& voice) = 0;
    virtual void SetVolume(const Voice& voice, float volume) = 0;
    // Sounding now (started, not ended, not stopped, not paused).
    virtual bool IsPlaying(const Voice& voice) const = 0;
    virtual bool IsPaused(const Voice& voice) const = 0;
    // False for the null backend.
    virtual bool Audible() const = 0;
};

// Plays nothing; keeps the state. Clips end by their length on the clock given (by default the
// current engine's unscaled time), loops never end.
class NullAudioBackend : public IAudioBackend {
public:
    explicit NullAudioBackend(std::function<double()> clock = {});
    Voice Play(const AudioClipPtr& clip, bool loop, float volume) override;
    void Stop(const Voice& voice) override;
    void Pause(const Voice& voice) override;
    void Resume(const Voice& voice) override;
    void SetVolume(const Voice& voice, float volume) override;
    bool IsPlaying(const Voice& voice) const override;
    bool IsPaused(const Voice& voice) const override;
    bool Audible() const override { return false; }

    // What was asked of it, for tests: "play <clip> <volume>", "stop", "pause", "resume".
    const std::vector<std::string>& Calls() const { return _calls; }
    float VolumeOf(const Voice& voice) const;
    // Voices sounding now.
    int PlayingCount() const;

private:
    struct Channel {
        AudioClipPtr clip;
        bool loop = false;
        float volume = 1.0f;
        double start = 0.0;
        double pausedAt = -1.0;  // clock time of the pause, or -1
        bool stopped = false;
    };
    const Channel* Find(const Voice& voice) const;
    Channel* Find(const Voice& voice);
    double Now() const;
    std::function<double()> _clock;
    std::map<std::uint64_t, Channel> _channels;
    std::uint64_t _nextSerial = 0;
    std::vector<std::string> _calls;
};

class Engine;

namespace Audio {
// The process's sound device, opened on first use: the mixer, or null when no device opens (said
// once, by a warning).
IAudioBackend* Device();
// Closes the device so that the next use opens anew (tests).
void CloseDevice();
// The backend the engine plays through: the one set for it, else the device, else the engine's
// own null backend. Without an engine: the current engine's (std::logic_error when none).
IAudioBackend& Backend(Engine& engine);
IAudioBackend& Backend();
// Sets the engine's backend (tests); null goes back to the device.
void SetBackend(Engine& engine, std::shared_ptr<IAudioBackend> backend);
}  // namespace Audio

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    PLATFORM_COPYABLE_COMPONENT(AudioSource)

    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // 0..1; applies at once to everything the source is playing, one-shots included.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Plays the clip from its start (a playing or paused clip restarts).
    void Play();
    // Pauses everything the source plays; UnPause goes on where it paused.
    void Pause();
    void UnPause();
    // Silences the clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever plays (one-shots overlap), at volume × `volumeScale`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // The clip or a one-shot is sounding (paused does not count).
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Prune();
    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playOnAwake = false;
    bool _paused = false;
    Voice _main;
    struct OneShot {
        Voice voice;
        float scale = 1.0f;
    };
    std::vector<OneShot> _oneShots;
};

// Sounds made at start instead of shipped as files.
namespace Synth {
// A short tick: a decaying sine burst.
AudioClipPtr Click(float frequency = 1800.0f, float seconds = 0.04f, std::string name = "click");
// A metallic clink: two detuned partials with a fast decay.
AudioClipPtr Clink(float frequency = 2600.0f, float seconds = 0.18f, std::string name = "clink");
// A short tone that glides from one pitch to another (interface chimes: rising for yes, falling for no).
AudioClipPtr Chirp(float startFrequency, float endFrequency, float seconds, std::string name);
// A gentle loop of a few bars of soft chords; its end meets its start.
AudioClipPtr MusicLoop(float seconds = 8.0f, std::string name = "music");
}  // namespace Synth

}  // namespace platform
