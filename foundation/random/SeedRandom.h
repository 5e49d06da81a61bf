#pragma once
// A random stream with its own generator state: a seeded sequence replays exactly, and drawing from it
// neither disturbs the engine's shared generator nor is disturbed by it.

#include <cstdint>

#include "platform/services/Random.h"

class SeedRandom {
public:
    // Tag for a stream that is not seeded: it holds the zero state until setSeed.
    struct NoInit_t {
        explicit NoInit_t() = default;
    };
    static inline constexpr NoInit_t NoInit{};

    // Seeded from the clock: the low 32 bits of the local time in ticks, read as a signed int.
    SeedRandom();
    explicit SeedRandom(int seed);
    explicit SeedRandom(NoInit_t) {}
    // SeedRandom(true) would seed with 1: an unseeded stream is asked for with NoInit.
    SeedRandom(bool) = delete;

    // Restarts the sequence: the stream's state becomes that of the engine generator seeded with `seed`.
    void setSeed(int seed);

    // A value in [min, max), drawn as the engine generator draws it; `min` when max <= min.
    int Range(int min, int max);
    // A value in [min, max], both ends included, drawn as the engine generator draws it.
    float Range(float min, float max);

    // The stream's own generator state, for callers that come back to a place in the sequence.
    platform::Random::State GetState() const { return _state.GetState(); }
    void SetState(const platform::Random::State& state) { _state.SetState(state); }

    // The clock seed used by the constructor without arguments.
    static int ClockSeed();

private:
    platform::Random _state;
};
