#pragma once
// The levels past the last authored one: level count - 1 + j is the j-th pick of a seeded integer
// stream over [0, count) that differs from the pick before it (the first pick is compared with the
// last authored level). Walking that sequence from its start costs about count / (count - 1) draws a
// level, 2.7 billion for the last int index, so walks start from remembered positions instead.

#include <cstdint>
#include <functional>
#include <span>

#include "foundation/random/SeedRandom.h"
#include "platform/services/Random.h"

// The integer stream behind the levels past the last; SeedRandom in the game, scripted in tests.
class ILevelRandomStream {
public:
    virtual ~ILevelRandomStream() = default;
    virtual void setSeed(int seed) = 0;
    // Next value in [min, max).
    virtual int Range(int min, int max) = 0;
    // The stream's position, to come back to it later.
    virtual platform::Random::State GetState() const = 0;
    virtual void SetState(const platform::Random::State& state) = 0;
};

// The game's stream: a SeedRandom of its own.
class SeedRandomLevelStream : public ILevelRandomStream {
public:
    void setSeed(int seed) override { _random.setSeed(seed); }
    int Range(int min, int max) override { return _random.Range(min, max); }
    platform::Random::State GetState() const override { return _random.GetState(); }
    void SetState(const platform::Random::State& state) override { _random.SetState(state); }

private:
    SeedRandom _random{SeedRandom::NoInit};
};

// A place in the sequence: the stream right after the pick of level `index`, and that pick.
struct LevelSequencePosition {
    platform::Random::State state;
    std::int32_t pick = 0;
    std::int32_t index = 0;

    friend bool operator==(const LevelSequencePosition&, const LevelSequencePosition&) = default;
};

// The seed of the stream, set again before every walk from the start.
inline constexpr int kLevelSequenceSeed = 923746;
// Positions are remembered every this many levels past the last authored one.
inline constexpr std::int32_t kLevelSequenceSpacing = 1 << 20;

// Walks on from `from` (with the stream at from.state) to the pick of level `index` (> from.index),
// and returns that position. `passed` sees every position whose distance from the last authored level
// is a whole multiple of kLevelSequenceSpacing.
LevelSequencePosition WalkLevelSequence(ILevelRandomStream& stream, int count, LevelSequencePosition from,
                                        std::int32_t index,
                                        const std::function<void(const LevelSequencePosition&)>& passed);

// The positions of the engine generator's sequence seeded with kLevelSequenceSeed for a table of
// `count` levels, one every kLevelSequenceSpacing levels up to the largest int index: computed by the
// build for the authored level count (cmake/LevelSequence.cmake), empty for any other count.
std::span<const LevelSequencePosition> KnownLevelSequencePositions(int count);
