/*
 * Draws pseudo-random numbers from a four-word state. InitState fills the state from a seed,
 * NextUInt advances it, and Value and both Range overloads map its output, so the number and order
 * of draws decide what later calls return.
 */
#include "platform/services/Random.h"

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

// k must be from 1 to 31: at 0 the right shift would be by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    // The cast to unsigned stops sign extension: seed -1 starts from 0x00000000FFFFFFFF.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    _state.s0 = static_cast<std::uint32_t>(a);
    _state.s1 = static_cast<std::uint32_t>(a >> 32);
    _state.s2 = static_cast<std::uint32_t>(b);
    _state.s3 = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = Rotl(_state.s1 * 5, 7) * 9;
    // Both result and t need s1 as it was before the steps below, and those steps feed each other,
    // so their order is part of the sequence.
    const std::uint32_t t = _state.s1 << 9;
    _state.s2 ^= _state.s0;
    _state.s3 ^= _state.s1;
    _state.s1 ^= _state.s2;
    _state.s0 ^= _state.s3;
    _state.s2 ^= t;
    _state.s3 = Rotl(_state.s3, 11);
    return result;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min)
        return min;
    // With min -5 and max 5 the span is 10, and a draw of 0x80000000 gives offset 5 and result 0.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a rejection loop, so a degenerate state
    // can never stall; the bias is below span / 2^32.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 reach both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // Draws even when min equals max, whereas the integer overload returns an empty range without
    // advancing the state. The ends are returned directly because the formula could round them.
    const float u = Value();
    if (u == 0.0f)
        return min;
    if (u == 1.0f)
        return max;
    const float v = min + (max - min) * u;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Random& Random::Shared() {
    static Random shared(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                                   std::chrono::steady_clock::now().time_since_epoch().count())));
    return shared;
}

}  // namespace platform
