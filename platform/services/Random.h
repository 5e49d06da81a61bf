#pragma once
// The engine's seedable random generator: xoshiro128** seeded through splitmix64, with range mappings
// of its own, so that a seed gives the same sequence on every platform and standard library.
//
// The sequence of a seed is frozen: a saved level index past the last authored level is turned into a
// level through it. Changing the algorithm, the seeding or a mapping moves players to other levels.

#include <cstdint>

namespace platform {

class Random {
public:
    // The whole generator state; all zero is valid but degenerate (every draw gives its lowest value).
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    // Zero state; call InitState before drawing.
    Random() = default;
    explicit Random(std::int32_t seed) { InitState(seed); }

    void InitState(std::int32_t seed);
    State GetState() const { return _state; }
    void SetState(const State& state) { _state = state; }

    // A value in [min, max); `min` when max <= min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    // A value in [min, max], both ends included; with max < min, a value between the two.
    float Range(float min, float max);
    // A value in [0, 1], both ends included.
    float Value();
    // The next raw 32-bit output.
    std::uint32_t NextUInt();

    // The process-wide generator, seeded from the clock at first use. Main thread only.
    static Random& Shared();

private:
    State _state;
};

}  // namespace platform
