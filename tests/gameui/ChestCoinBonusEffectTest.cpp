/*
 * Plays the authored chest announcement in small fixed steps and checks when it shows itself,
 * emits particles, signals the coins and ends. The clip's events drive the effect, and the
 * fixture's journal records the two signals it raises, so the tests compare order and number as
 * well as state. Further tests cover a second request during a play, which either shares the
 * coming signal or earns one more run of the clip, and a fresh play after the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/effects/EffectAnimations.h"
#include "content/effects/PayoutEffects.h"
#include "content/machine/Machine.h"
#include "foundation/animation/AnimCallbackEvent.h"
#include "gameui/effects/ChestCoinBonusEffect.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace {

// The authored chest announcement, stepped at 1/8 s; its clip lasts 2 s (16 frames) with the events
// 0 at 0.15 s, 2 at 0.9 s and 1 at 1.5 s. A journal notes the raises and the particles' state.
struct ChestFixture {
    platform::Engine engine;
    content::Machine machine = content::BuildMachine(engine);
    content::PayoutEffects effects = content::BuildPayoutEffects(engine, machine);
    ChestCoinBonusEffect& effect = *effects.chestCoinBonusEffect;
    std::vector<std::string> journal;
    std::vector<platform::ScopedConnection> connections;

    ChestFixture() {
        // 1/8 is exact in binary, so the frame times add up without error. An event shows at the
        // first frame at or after its time: the one at 0.9 s is seen at 1.0 s.
        engine.SetHeadlessFrameDelta(0.125f);
        connections.emplace_back(effect.OnCoinSpawnStart().Connect([this] { journal.push_back("coins"); }));
        connections.emplace_back(effect.OnEndEffect().Connect([this] { journal.push_back("end"); }));
    }
    bool Shown() const { return effect.animator->GetGameObject().ActiveSelf(); }
    bool Emitting() const { return effect.ps->IsEmitting(); }
    // Steps to game time `t` (a multiple of 1/8 s).
    void RunTo(float t) {
        // The small margin keeps a rounding error from adding a frame. A time that has already
        // passed steps nothing.
        while (engine.Time().time < t - 1e-6)
            engine.Step();
    }
};

}  // namespace

TEST(ChestCoinBonusEffect, TheClipStartsTheParticlesSignalsTheCoinsStopsTheParticlesAndEndsOnce) {
    ChestFixture f;
    EXPECT_FALSE(f.Shown()) << "hidden at first activation";
    EXPECT_FALSE(f.effect.IsPlaying());
    f.effect.Play();
    EXPECT_TRUE(f.effect.IsPlaying());
    EXPECT_TRUE(f.Shown());
    f.RunTo(0.25f);
    EXPECT_TRUE(f.Emitting()) << "event 0";
    EXPECT_TRUE(f.journal.empty());
    f.RunTo(1.0f);
    EXPECT_EQ(f.journal, std::vector<std::string>{"coins"});
    EXPECT_TRUE(f.Emitting());
    f.RunTo(1.625f);
    EXPECT_FALSE(f.Emitting()) << "event 1";
    f.RunTo(2.0f);
    EXPECT_TRUE(f.effect.IsPlaying()) << "through the whole clip";
    // The end is noticed one frame after the clip's 2 s are over, so the effect still counts as
    // playing at 2.0.
    f.RunTo(2.125f);
    EXPECT_FALSE(f.effect.IsPlaying());
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.journal, (std::vector<std::string>{"coins", "end"}));
    f.RunTo(4.0f);
    EXPECT_EQ(f.journal.size(), 2u);
}

TEST(ChestCoinBonusEffect, OtherEventsDoNothing) {
    ChestFixture f;
    // The clip uses the events 0, 1 and 2, so these are numbers just outside that range on both
    // sides.
    f.effect.OnCallAnimEvent(3);
    f.effect.OnCallAnimEvent(-1);
    EXPECT_TRUE(f.journal.empty());
    EXPECT_FALSE(f.effect.ps->IsPlaying());
}

TEST(ChestCoinBonusEffect, ARequestBeforeTheSignalSharesItAndOneAfterItGetsTheClipOnceMore) {
    ChestFixture f;
    int earlyServed = 0, lateServed = 0;
    const platform::ScopedConnection early = f.effect.OnCoinSpawnStart().Connect([&] { ++earlyServed; });
    f.effect.Play();
    f.RunTo(0.5f);
    f.effect.Play();  // before event 2: no restart, the one signal serves both requests
    f.RunTo(1.0f);
    EXPECT_EQ(f.journal, std::vector<std::string>{"coins"});

    // Declared before it is assigned, so that the handler can disconnect itself through it. It
    // therefore counts one signal only, while the early handler stays connected and counts both.
    platform::Connection late;
    late = f.effect.OnCoinSpawnStart().Connect([&] {
        ++lateServed;
        late.Disconnect();
    });
    f.effect.Play();  // after event 2 of this play
    f.RunTo(2.125f);
    EXPECT_TRUE(f.effect.IsPlaying()) << "the clip plays again instead of ending";
    EXPECT_EQ(f.journal, std::vector<std::string>{"coins"});
    // The second run starts at about 2.125 s and its signal follows 0.9 s later, at about 3.03 s.
    // The journal then gets one single end, after the second run.
    f.RunTo(3.25f);
    EXPECT_EQ(lateServed, 1);
    EXPECT_EQ(earlyServed, 2) << "a handler still connected hears the second signal too";
    f.RunTo(4.25f);
    EXPECT_FALSE(f.effect.IsPlaying());
    EXPECT_EQ(f.journal, (std::vector<std::string>{"coins", "coins", "end"}));
}

TEST(ChestCoinBonusEffect, AfterItsEndTheNextPlayStartsTheClipFromTheBeginning) {
    ChestFixture f;
    f.effect.Play();
    f.RunTo(2.25f);
    ASSERT_FALSE(f.effect.IsPlaying());
    f.effect.Play();
    // Read without a step in between, so Play itself has put the clip back to its beginning.
    EXPECT_FLOAT_EQ(f.effect.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    f.RunTo(3.25f);
    EXPECT_EQ(f.journal, (std::vector<std::string>{"coins", "end", "coins"}));
}
