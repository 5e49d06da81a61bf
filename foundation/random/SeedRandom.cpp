/*
 * Forwards seeding and draws to the generator state the object owns.
 */
#include "foundation/random/SeedRandom.h"

#include "platform/services/Clock.h"

SeedRandom::SeedRandom() {
    setSeed(ClockSeed());
}

SeedRandom::SeedRandom(int seed) {
    setSeed(seed);
}

int SeedRandom::ClockSeed() {
    // Going through unsigned types keeps exactly the low 32 bits; if those are all set, the seed
    // is -1.
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint64_t>(platform::Clock::LocalNowTicks()));
    return static_cast<std::int32_t>(low);
}

void SeedRandom::setSeed(int seed) {
    _state.InitState(seed);
}

int SeedRandom::Range(int min, int max) {
    return _state.Range(min, max);
}

float SeedRandom::Range(float min, float max) {
    return _state.Range(min, max);
}
