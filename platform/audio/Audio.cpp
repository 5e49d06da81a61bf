#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {
constexpr int kRate = 44100;

// Clamps before scaling, since a louder sample would not fit in 16 bits. The range is symmetric:
// -1 gives -32767, 0.5 gives 16384.
std::int16_t ToPcm(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

// --- Clips ---

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int channels, int sampleRate,
                                                  std::string name) {
    // Resamples by picking a source frame for each output frame, without interpolation. 100 frames
    // at 22050 Hz become 200, and output frame 3 reads source frame 1.
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    channels = std::clamp(channels, 1, 2);
    // The rate is a divisor below, so zero or a negative value falls back to the output rate.
    if (sampleRate <= 0)
        sampleRate = kRate;
    // Integer division drops an incomplete last stereo frame.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) * kRate / sampleRate);
    clip->_pcm.resize(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // The cap keeps rounding from reading past the last frame. With no input, outFrames is 0
        // and the loop never reaches frames - 1.
        std::size_t src =
            std::min(frames - 1, static_cast<std::size_t>(static_cast<double>(i) * sampleRate / kRate));
        float l = samples[src * channels];
        float r = channels == 2 ? samples[src * channels + 1] : l;
        clip->_pcm[i * 2] = ToPcm(l);
        clip->_pcm[i * 2 + 1] = ToPcm(r);
    }
    clip->_length = static_cast<float>(outFrames) / static_cast<float>(kRate);
    return clip;
}

// SDL converts the file to stereo float at the output rate, so FromSamples has no resampling left
// to do and only quantises.
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length) == nullptr) {
        Log::Error("cannot read the sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 2, kRate);
    // SDL converts in place, so the buffer needs len_mult times the source size to hold the widest
    // intermediate step.
    std::vector<Uint8> data(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::copy(buffer, buffer + length, data.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = data.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0)
        SDL_ConvertAudio(&cvt);
    // len_cvt is the size after conversion; when none was needed the file's bytes already have the
    // target format.
    std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), data.data(), samples.size() * sizeof(float));
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return FromSamples(std::move(samples), 2, kRate, name);
}

// The backend that made the data also installs the function that frees it, so a clip needs no
// knowledge of the mixer.
AudioClip::~AudioClip() {
    if (backendData != nullptr && releaseBackendData)
        releaseBackendData(backendData);
}

// --- Null backend ---

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : _clock(std::move(clock)) {}

// With neither a clock nor a current engine, time stands at 0.
double NullAudioBackend::Now() const {
    if (_clock)
        return _clock();
    Engine* e = Engine::Current();
    return e != nullptr ? e->Time().unscaledTime : 0.0;
}

// A stopped voice counts as missing, which turns every later operation on it into a no-op.
const NullAudioBackend::Channel* NullAudioBackend::Find(const Voice& v) const {
    auto it = _channels.find(v.serial);
    return it == _channels.end() || it->second.stopped ? nullptr : &it->second;
}

NullAudioBackend::Channel* NullAudioBackend::Find(const Voice& v) {
    return const_cast<Channel*>(static_cast<const NullAudioBackend*>(this)->Find(v));
}

Voice NullAudioBackend::Play(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip)
        return {};
    // The channel is always 0, enough to make the voice valid; the serial alone identifies the
    // sound.
    Voice v{0, ++_nextSerial};
    _channels[v.serial] = Channel{clip, loop, std::clamp(volume, 0.0f, 1.0f), Now(), -1.0, false};
    _calls.push_back("play " + clip->Name() + " " + std::to_string(std::lround(volume * 100)) + "%");
    return v;
}

void NullAudioBackend::Stop(const Voice& v) {
    if (Channel* c = Find(v)) {
        c->stopped = true;
        _calls.push_back("stop " + c->clip->Name());
    }
}

void NullAudioBackend::Pause(const Voice& v) {
    Channel* c = Find(v);
    // IsPlaying also rejects a clip that has run out; otherwise an ended sound could be marked
    // paused and later resumed.
    if (c == nullptr || c->pausedAt >= 0.0 || !IsPlaying(v))
        return;
    c->pausedAt = Now();
    _calls.push_back("pause " + c->clip->Name());
}

void NullAudioBackend::Resume(const Voice& v) {
    Channel* c = Find(v);
    if (c == nullptr || c->pausedAt < 0.0)
        return;
    // Moves the start forward by the time spent paused, so elapsed time excludes it. Started at
    // 10, paused at 12 and resumed at 20, the start becomes 18 and 2 seconds count as played.
    c->start += Now() - c->pausedAt;
    c->pausedAt = -1.0;
    _calls.push_back("resume " + c->clip->Name());
}

void NullAudioBackend::SetVolume(const Voice& v, float volume) {
    if (Channel* c = Find(v))
        c->volume = std::clamp(volume, 0.0f, 1.0f);
}

// The end of a clip is computed when asked, not recorded: a 3 second clip started at 10 reads as
// ended from 13 on.
bool NullAudioBackend::IsPlaying(const Voice& v) const {
    const Channel* c = Find(v);
    if (c == nullptr || c->pausedAt >= 0.0)
        return false;
    return c->loop || Now() - c->start < static_cast<double>(c->clip->Length());
}

bool NullAudioBackend::IsPaused(const Voice& v) const {
    const Channel* c = Find(v);
    return c != nullptr && c->pausedAt >= 0.0;
}

float NullAudioBackend::VolumeOf(const Voice& v) const {
    const Channel* c = Find(v);
    return c != nullptr ? c->volume : 0.0f;
}

int NullAudioBackend::PlayingCount() const {
    int n = 0;
    // Find looks only at the serial, so a voice rebuilt from the map key is enough.
    for (const auto& [serial, c] : _channels)
        n += IsPlaying(Voice{0, serial}) ? 1 : 0;
    return n;
}

// --- SDL_mixer backend ---

namespace {

// ALSA's handler of its own error messages (alsa/error.h), which by default prints each one to
// standard error.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Keeps ALSA's own lines ("ALSA lib ...", several when there is no sound card) off the terminal:
// whether a device opened is said once by Audio::Backend. SDL loads libasound itself when it tries
// ALSA; loading it first (the same library, by its soname) lets the handler be set before it
// speaks. Without libasound nothing is done: SDL cannot use ALSA then either.
void SilenceAlsa() {
    // The static's initialiser runs once per process, however often a device is opened.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (alsa == nullptr)
            return false;
        using SetHandler = int (*)(AlsaErrorHandler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        // The library stays loaded, with the handler, for the run.
        return set != nullptr && set(&IgnoreAlsaMessage) == 0;
    }();
    (void)done;
}

// Plays through SDL_mixer's channels. For each channel it holds the serial of the last sound
// started there and a reference to that sound's clip.
class MixerBackend : public IAudioBackend {
public:
    // Returns null with the reason in `why`. On failure it undoes the steps already taken, so a
    // later attempt starts afresh.
    static std::shared_ptr<MixerBackend> Open(std::string* why) {
        SilenceAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *why = SDL_GetError();
            return nullptr;
        }
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
            *why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(kChannels);
        return std::shared_ptr<MixerBackend>(new MixerBackend());
    }
    // Order matters: channels halt before their clips are let go, because dropping the last
    // reference frees a chunk, and the mixer closes only after that.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& clip : _clips)
            clip.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Play(const AudioClipPtr& clip, bool loop, float volume) override {
        if (!clip || clip->Pcm().empty())
            return {};
        // Mix_QuickLoad_RAW does not copy: the chunk points into the clip's own samples, which
        // must stay in place while it exists. It is built once and reused by later plays.
        if (clip->backendData == nullptr) {
            const auto& pcm = clip->Pcm();
            clip->backendData =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data())),
                                  static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
            clip->releaseBackendData = [](void* chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); };
        }
        // Channel -1 asks for the first free one. The loop count is the number of repeats: -1 for
        // endless, 0 for a single pass.
        int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->backendData), loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels)
            return {};
        Mix_Volume(channel, ToMixVolume(volume));
        // A new serial disowns voices still held for this channel's earlier sound.
        _serials[channel] = ++_nextSerial;
        _clips[channel] = clip;  // the chunk lives while its channel may play it
        return Voice{channel, _nextSerial};
    }
    void Stop(const Voice& v) override {
        if (Owns(v))
            Mix_HaltChannel(v.channel);
    }
    void Pause(const Voice& v) override {
        if (Owns(v))
            Mix_Pause(v.channel);
    }
    void Resume(const Voice& v) override {
        if (Owns(v))
            Mix_Resume(v.channel);
    }
    void SetVolume(const Voice& v, float volume) override {
        if (Owns(v))
            Mix_Volume(v.channel, ToMixVolume(volume));
    }
    // Mix_Playing stays nonzero for a paused channel, so both queries are needed to tell sounding
    // from paused.
    bool IsPlaying(const Voice& v) const override {
        return Owns(v) && Mix_Playing(v.channel) != 0 && Mix_Paused(v.channel) == 0;
    }
    bool IsPaused(const Voice& v) const override {
        return Owns(v) && Mix_Playing(v.channel) != 0 && Mix_Paused(v.channel) != 0;
    }
    bool Audible() const override { return true; }

private:
    static constexpr int kChannels = 32;
    MixerBackend() = default;
    // Maps 0..1 to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64.
    static int ToMixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    // The range test comes first because a default voice has channel -1, which must not index the
    // array.
    bool Owns(const Voice& v) const {
        return v.channel >= 0 && v.channel < kChannels && _serials[v.channel] == v.serial;
    }
    std::uint64_t _serials[kChannels] = {};
    AudioClipPtr _clips[kChannels];
    std::uint64_t _nextSerial = 0;
};

// The process's sound device.
struct DeviceState {
    std::shared_ptr<MixerBackend> mixer;
    // Set even when opening fails, so a machine without sound is neither probed nor warned about
    // on each call.
    bool tried = false;
};
DeviceState& TheDevice() {
    static DeviceState device;
    return device;
}

// What the engine plays through: the backend set for it, and its own muted one when there is no device.
struct AudioService {
    explicit AudioService(Engine& e) : engine(&e) {}
    Engine* engine;
    std::shared_ptr<IAudioBackend> chosen;
    std::shared_ptr<NullAudioBackend> muted;
};

}  // namespace

IAudioBackend* Audio::Device() {
    DeviceState& device = TheDevice();
    if (!device.tried) {
        device.tried = true;
        std::string why;
        device.mixer = MixerBackend::Open(&why);
        if (!device.mixer)
            Log::Warning("audio: no sound device could be opened (" + why + "); the game goes on muted");
    }
    return device.mixer.get();
}

// Assigning a fresh state drops the mixer and also clears `tried`, which is what allows another
// attempt.
void Audio::CloseDevice() {
    TheDevice() = {};
}

// The choice is made anew on each call, so a backend set later takes effect at once. Voices belong
// to the backend that issued them, so callers should not carry them across a change.
IAudioBackend& Audio::Backend(Engine& engine) {
    AudioService& service = engine.GetOrAddService<AudioService>();
    if (service.chosen)
        return *service.chosen;
    if (IAudioBackend* device = Device())
        return *device;
    if (!service.muted) {
        // The clock is tied to this engine, not to whichever one is current when the time is read.
        const Engine* own = service.engine;
        service.muted = std::make_shared<NullAudioBackend>([own] { return own->Time().unscaledTime; });
    }
    return *service.muted;
}

IAudioBackend& Audio::Backend() {
    return Backend(Engine::Get());
}

void Audio::SetBackend(Engine& engine, std::shared_ptr<IAudioBackend> backend) {
    engine.GetOrAddService<AudioService>().chosen = std::move(backend);
}

// --- Sources ---

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _loop(other._loop),
      _volume(other._volume),
      _playOnAwake(other._playOnAwake) {}

void AudioSource::OnEnable() {
    if (_playOnAwake)
        Play();
}

// Forgets one-shots that have ended. Paused ones are kept, since they are not playing but must
// still be resumed or stopped.
void AudioSource::Prune() {
    IAudioBackend& b = Audio::Backend(GetEngine());
    std::erase_if(_oneShots, [&](const OneShot& s) { return !b.IsPlaying(s.voice) && !b.IsPaused(s.voice); });
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    IAudioBackend& b = Audio::Backend(GetEngine());
    b.SetVolume(_main, _volume);
    // Each one-shot keeps its own scale, so its level can be recomputed: source volume 0.5 with
    // scale 0.5 gives 0.25.
    for (const OneShot& s : _oneShots)
        b.SetVolume(s.voice, _volume * s.scale);
}

// Restarts only the main voice; one-shots are left as they are. Without a clip the old sound still
// stops and nothing replaces it.
void AudioSource::Play() {
    IAudioBackend& b = Audio::Backend(GetEngine());
    b.Stop(_main);
    _main = {};
    _paused = false;
    if (_clip)
        _main = b.Play(_clip, _loop, _volume);
}

void AudioSource::Pause() {
    IAudioBackend& b = Audio::Backend(GetEngine());
    Prune();
    b.Pause(_main);
    for (const OneShot& s : _oneShots)
        b.Pause(s.voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused)
        return;
    IAudioBackend& b = Audio::Backend(GetEngine());
    b.Resume(_main);
    for (const OneShot& s : _oneShots)
        b.Resume(s.voice);
    _paused = false;
}

void AudioSource::Stop() {
    IAudioBackend& b = Audio::Backend(GetEngine());
    b.Stop(_main);
    _main = {};
    for (const OneShot& s : _oneShots)
        b.Stop(s.voice);
    _oneShots.clear();
    _paused = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip)
        return;
    Prune();
    float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // The voice is never looped, and it is stored only if valid, so a full mixer simply drops the
    // sound.
    Voice v = Audio::Backend(GetEngine()).Play(clip, false, _volume * scale);
    if (v.IsValid())
        _oneShots.push_back({v, scale});
}

bool AudioSource::IsPlaying() const {
    IAudioBackend& b = Audio::Backend(GetEngine());
    if (b.IsPlaying(_main))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& s) { return b.IsPlaying(s.voice); });
}

// --- Synthesised sounds ---

namespace Synth {

// The envelope decays to e^-4, about 2%, by the end, which keeps the cut-off quiet. A duration too
// short for one sample yields a single silent one.
AudioClipPtr Click(float frequency, float seconds, std::string name) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> s(static_cast<std::size_t>(std::max(n, 1)));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::exp(-t / (seconds * 0.25f));
        s[static_cast<std::size_t>(i)] = 0.6f * env * std::sin(6.2831853f * frequency * t);
    }
    return AudioClip::FromSamples(std::move(s), 1, kRate, std::move(name));
}

AudioClipPtr Clink(float frequency, float seconds, std::string name) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> s(static_cast<std::size_t>(std::max(n, 1)));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::exp(-t / (seconds * 0.2f));
        // The second partial sits at 2.76 times the base, not a whole multiple, which gives the
        // metallic ring. Together they peak at 1.6, so the 0.35 gain keeps the result under 0.56.
        float v = std::sin(6.2831853f * frequency * t) + 0.6f * std::sin(6.2831853f * frequency * 2.76f * t);
        s[static_cast<std::size_t>(i)] = 0.35f * env * v;
    }
    return AudioClip::FromSamples(std::move(s), 1, kRate, std::move(name));
}

AudioClipPtr Chirp(float startFrequency, float endFrequency, float seconds, std::string name) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> s(static_cast<std::size_t>(std::max(n, 1)));
    const float attack = 0.004f;  // seconds; a softer start than a click's
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float u = t / seconds;
        // The pitch glides over the first half and holds; the phase runs on so that nothing snaps.
        float f = startFrequency + (endFrequency - startFrequency) * std::min(1.0f, u * 2.0f);
        // Summing the phase step by step keeps the wave continuous while the frequency changes;
        // sin(f * t) with a moving f would distort the glide.
        phase += 6.2831853 * f / kRate;
        // Three factors: a 4 ms rise, an exponential decay, and a linear fall that brings the end
        // to silence.
        float env = std::min(1.0f, t / attack) * std::exp(-u * 4.0f) * (1.0f - u);
        s[static_cast<std::size_t>(i)] = 0.5f * env * static_cast<float>(std::sin(phase));
    }
    return AudioClip::FromSamples(std::move(s), 1, kRate, std::move(name));
}

AudioClipPtr MusicLoop(float seconds, std::string name) {
    // Four chords (C, A minor, F, G), each a quarter of the loop, with soft attacks and releases.
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f},
                                {220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {196.0f, 246.94f, 293.66f}};
    const int n = static_cast<int>(seconds * kRate);
    const float bar = seconds / 4.0f;
    std::vector<float> s(static_cast<std::size_t>(std::max(n, 1)));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // The cap guards the last samples against rounding up to a fifth chord. In an 8 second
        // loop a bar is 2 seconds, so t = 5 gives chord 2 at u = 0.5.
        int c = std::min(3, static_cast<int>(t / bar));
        float u = (t - static_cast<float>(c) * bar) / bar;
        // Fades over the first and last eighth of each bar, so chord changes and the loop's seam
        // fall at near silence.
        float env = std::min(1.0f, u * 8.0f) * std::min(1.0f, (1.0f - u) * 8.0f);
        float v = 0.0f;
        for (float f : chords[c])
            v += std::sin(6.2831853f * f * t);
        s[static_cast<std::size_t>(i)] = 0.12f * env * v;
    }
    return AudioClip::FromSamples(std::move(s), 1, kRate, std::move(name));
}

}  // namespace Synth

}  // namespace platform
