/*
 * Tests a chain of steps in which each step receives an end callback and the chain moves on when
 * that callback is called with true, or stops with an error on false. A recorder turns steps and
 * outcomes into one ordered list of strings, so most tests compare a whole run at once. Steps may
 * end at once, later from the test, or after game time on a host component. Much of the rest
 * concerns end callbacks that outlive their run or the chain, and chains changed or destroyed from
 * inside their own callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/chain/SimpleMethodChain.h"
#include "platform/scene/Engine.h"

using ChainMethodEnd = SimpleMethodChain::ChainMethodEnd;

namespace {

// A chain whose steps note their index, and the outcome of its runs.
struct Recorder {
    std::vector<std::string> log;

    // The step calls its end before it returns, so the chain is advanced from within the step's
    // own call. The lambda keeps a pointer to the recorder, which therefore has to outlive the
    // chain's runs; the tests declare it before the chain.
    SimpleMethodChain::ChainMethod Sync(int index) {
        return [this, index](const ChainMethodEnd& end) {
            log.push_back("step " + std::to_string(index));
            end(true);
        };
    }
    // Keeps its end callback for the test to call.
    SimpleMethodChain::ChainMethod Held(int index, ChainMethodEnd& held) {
        // The callback is stored by reference into the caller's variable, which must still exist
        // when the step runs. Running the step again overwrites it, so a test that needs the older
        // one has to copy it first.
        return [this, index, &held](const ChainMethodEnd& end) {
            log.push_back("step " + std::to_string(index));
            held = end;
        };
    }
    // Both outcomes also note whether the chain still counts as running. The expected logs have
    // the plain words, so a chain that cleared its running state only after the callback would
    // fail every comparison.
    void Run(SimpleMethodChain& chain, int start = 0) {
        chain.Run([this, &chain] { log.push_back(chain.Running() ? "complete while running" : "complete"); },
                  [this, &chain](int index) {
                      log.push_back(std::string(chain.Running() ? "error while running " : "error ") +
                                    std::to_string(index));
                  },
                  start);
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(SimpleMethodChain, SynchronousStepsRunInOrderFromTheStartIndex) {
    struct Case {
        // A start equal to or past the step count, such as 3 or 9 with 3 steps, leaves nothing to
        // run and completes straight away.
        int steps, start;
        Log expected;
    };
    const Case cases[] = {
        {0, 0, {"complete"}},
        {3, 3, {"complete"}},
        {3, 9, {"complete"}},
        {5, 2, {"step 2", "step 3", "step 4", "complete"}},
        {2, -4, {"step 0", "step 1", "complete"}},  // a negative start is the first step
    };
    for (const Case& c : cases) {
        Recorder r;
        SimpleMethodChain chain;
        for (int i = 0; i < c.steps; ++i)
            chain.AddMethod(r.Sync(i));
        r.Run(chain, c.start);
        EXPECT_EQ(r.log, c.expected) << c.steps << " steps from " << c.start;
        EXPECT_FALSE(chain.Running());
    }
}

TEST(SimpleMethodChain, EmptyStepsAreSkippedAndActionStepsEndAtOnce) {
    Recorder r;
    SimpleMethodChain chain;
    chain.AddMethod(r.Sync(0));
    chain.AddMethod(nullptr);
    chain.AddMethod(SimpleMethodChain::ActionToChainLambda([&] { r.log.push_back("action"); }));
    chain.AddMethod(SimpleMethodChain::ActionToChainLambda(nullptr));
    chain.AddMethod(r.Sync(4));
    r.Run(chain);
    EXPECT_EQ(r.log, (Log{"step 0", "action", "step 4", "complete"}));
    // Empty steps keep their place in the numbering: five were added, two of them without work,
    // and the last one still has index 4. The index also stays readable after completion.
    EXPECT_EQ(chain.RunningIndex(), 4);
}

TEST(SimpleMethodChain, LaterEndsAdvanceWhileStepsCannotBeAdded) {
    Recorder r;
    SimpleMethodChain chain;
    ChainMethodEnd first, second;
    chain.AddMethod(r.Held(0, first));
    chain.AddMethod(r.Held(1, second));
    chain.AddMethod(r.Sync(2));
    r.Run(chain);
    EXPECT_TRUE(chain.Running());
    EXPECT_EQ(chain.RunningIndex(), 0);
    chain.AddMethod(r.Sync(9));  // ignored while running
    first(true);
    EXPECT_EQ(chain.RunningIndex(), 1);
    second(true);
    EXPECT_EQ(r.log, (Log{"step 0", "step 1", "step 2", "complete"}));
    chain.AddMethod(r.Sync(3));  // appended again after completion
    r.log.clear();
    // Starting at 3 proves that the earlier addition was dropped. Had it been kept, index 3 would
    // be the step that logs 9.
    r.Run(chain, 3);
    EXPECT_EQ(r.log, (Log{"step 3", "complete"}));
}

TEST(SimpleMethodChain, AnEndCalledTwiceAdvancesTwice) {
    Recorder r;
    SimpleMethodChain chain;
    ChainMethodEnd first, skipped;
    chain.AddMethod(r.Held(0, first));
    chain.AddMethod(r.Held(1, skipped));
    chain.AddMethod(r.Sync(2));
    r.Run(chain);
    // The first call ends step 0 and starts step 1. The second ends step 1 although that step's
    // own callback was never used, and step 2 then finishes by itself.
    first(true);
    first(true);  // the key belongs to the run, not to the step
    EXPECT_EQ(r.log, (Log{"step 0", "step 1", "step 2", "complete"}));
}

TEST(SimpleMethodChain, EndsOfAReplacedRunAreIgnored) {
    Recorder r;
    SimpleMethodChain chain;
    ChainMethodEnd held;
    chain.AddMethod(r.Held(0, held));
    chain.AddMethod(r.Sync(1));
    r.Run(chain);
    // Copied before the second run, because that run stores its own callback in the same variable.
    const ChainMethodEnd stale = held;
    r.Run(chain);
    stale(true);
    // A stale failure is dropped as well: it neither logs an error nor stops the current run,
    // which the live callback can still finish.
    stale(false);
    EXPECT_EQ(r.log, (Log{"step 0", "step 0"}));
    held(true);
    EXPECT_EQ(r.log, (Log{"step 0", "step 0", "step 1", "complete"}));
}

TEST(SimpleMethodChain, AFailedStepEndsTheRunAndReportsItsIndex) {
    Recorder r;
    SimpleMethodChain chain;
    ChainMethodEnd held;
    chain.AddMethod(r.Sync(0));
    chain.AddMethod(r.Held(1, held));
    chain.AddMethod(r.Sync(2));
    r.Run(chain);
    held(false);
    EXPECT_EQ(r.log, (Log{"step 0", "step 1", "error 1"}));
    EXPECT_FALSE(chain.Running());
    // The index keeps pointing at the failed step, so it can still be read after the run is over.
    EXPECT_EQ(chain.RunningIndex(), 1);
    // A late success of the failed run does not resume it, and steps can be added again.
    held(true);
    held(false);
    chain.AddMethod(r.Sync(3));
    r.log.clear();
    // Starts behind the held step 1, so the run can finish without the test ending anything.
    r.Run(chain, 2);
    EXPECT_EQ(r.log, (Log{"step 2", "step 3", "complete"}));
}

TEST(SimpleMethodChain, AStepMayClearOrRestartTheChainWhileItRuns) {
    Recorder r;
    SimpleMethodChain chain;
    const std::string label = "clearing step";
    // The label is captured by value and read after the list is cleared, so the running step must
    // be kept alive independently of that list. Ending it then finds no further step and
    // completes; step 1 never runs.
    chain.AddMethod([&, label](const ChainMethodEnd& end) {
        chain.ClearMethod();
        r.log.push_back(label);  // its own capture outlives the cleared list
        end(true);
    });
    chain.AddMethod(r.Sync(1));
    r.Run(chain);
    EXPECT_EQ(r.log, (Log{"clearing step", "complete"}));

    r.log.clear();
    int runs = 0;
    // The list is empty after the clear, so this becomes step 0. In the outer call the counter is
    // 1 and a new run starts, which raises it to 2 and goes through to completion. Only then does
    // the outer call log, also with 2, and its end is ignored; that gives the final entry.
    chain.AddMethod([&, label](const ChainMethodEnd& end) {
        if (++runs == 1)
            r.Run(chain);  // a new run inside the step: its end below belongs to the old run
        r.log.push_back(label + " " + std::to_string(runs));
        end(true);
    });
    chain.AddMethod(r.Sync(1));
    r.Run(chain);
    EXPECT_EQ(r.log, (Log{"clearing step 2", "step 1", "complete", "clearing step 2"}));
}

// The callback is kept beyond the chain's scope, so calling it must not reach into the destroyed
// chain, with either result.
TEST(SimpleMethodChain, EndsOutlivingTheChainDoNothing) {
    ChainMethodEnd held;
    int completions = 0;
    {
        SimpleMethodChain chain;
        chain.AddMethod([&](const ChainMethodEnd& end) { held = end; });
        chain.Run([&] { ++completions; }, nullptr);
    }
    held(true);
    held(false);
    EXPECT_EQ(completions, 0);
}

TEST(SimpleMethodChain, AChainMayBeDestroyedByItsOwnCallbacks) {
    auto chain = std::make_unique<SimpleMethodChain>();
    int completions = 0;
    chain->AddMethod(SimpleMethodChain::ActionToChainLambda(nullptr));
    chain->Run(
        [&] {
            // The chain is destroyed while its Run is still on the stack, so after this callback
            // returns Run must not touch the chain's members, nor a callback stored in them.
            ++completions;
            chain.reset();
        },
        nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(chain, nullptr);
}

TEST(SimpleMethodChain, RunKeysKeepCountingPastFloatPrecision) {
    SimpleMethodChain chain;
    ChainMethodEnd held;
    bool capture = false;
    chain.AddMethod([&](const ChainMethodEnd& end) {
        if (capture)
            held = end;
    });
    // 2^24 runs: a key counted in single precision would stop changing here.
    for (int i = 0; i < (1 << 24) + 2; ++i) {
        capture = i == (1 << 24);
        chain.Run(nullptr, nullptr);
    }
    int completions = 0;
    chain.Run([&] { ++completions; }, nullptr);
    held(true);  // from the run before: must not finish this one
    EXPECT_EQ(completions, 0);
}

TEST(SimpleMethodChainUtil, ExecCallsOnlyASetCallback) {
    SimpleMethodChainUtil::Exec(nullptr, true);
    std::vector<bool> got;
    SimpleMethodChainUtil::Exec([&](bool ok) { got.push_back(ok); }, false);
    EXPECT_EQ(got, (std::vector<bool>{false}));
}

namespace {

// An empty component whose only role is to carry the delays, and to be disabled, deactivated or
// destroyed by the tests.
struct Host : platform::Component {};

// Game time advances a quarter second per frame.
class DelayedStepTest : public ::testing::Test {
protected:
    // The host is created from the engine, so the engine has to stay declared before it.
    DelayedStepTest() : host(engine.CreateObject("host").AddComponent<Host>()) {
        engine.SetHeadlessFrameDelta(0.25f);
    }
    std::string Now() const { return std::to_string(platform::Time::FrameCount(engine)); }
    platform::Engine engine;
    Host& host;
    Recorder r;
    SimpleMethodChain chain;
};

}  // namespace

TEST_F(DelayedStepTest, DelayedStepsWaitGameSecondsOnTheCaller) {
    chain.AddMethod(
        SimpleMethodChain::ActionDelayChainLambda(0.75f, &host, [&] { r.log.push_back("action@" + Now()); }));
    chain.AddMethod(SimpleMethodChain::DelayChain(0.5f, &host, r.Sync(1)));
    // An empty wrapped step ends with true after its wait.
    chain.AddMethod(SimpleMethodChain::DelayChain(0.25f, &host, nullptr));
    r.Run(chain);
    // 0.75 s at 0.25 s per frame is 3 frames, so the action runs in frame 3. The next delay of 0.5
    // s starts there and ends in frame 5, and the last 0.25 s ends in frame 6; after four frames
    // only the action is logged.
    engine.RunFrames(4);
    EXPECT_EQ(r.log, (Log{"action@3"}));
    engine.Step();
    EXPECT_EQ(r.log, (Log{"action@3", "step 1"}));
    EXPECT_TRUE(chain.Running());
    engine.Step();
    EXPECT_EQ(r.log, (Log{"action@3", "step 1", "complete"}));
}

TEST_F(DelayedStepTest, AMissingOrIdleCallerFailsTheStepAtOnce) {
    enum class Caller { None, Disabled, Inactive, Destroyed };
    for (Caller how : {Caller::None, Caller::Disabled, Caller::Inactive, Caller::Destroyed}) {
        platform::GameObject& object = engine.CreateObject("caller");
        Host& caller = object.AddComponent<Host>();
        Recorder rec;
        SimpleMethodChain steps;
        steps.AddMethod(rec.Sync(0));
        steps.AddMethod(SimpleMethodChain::ActionDelayChainLambda(
            0.25f, how == Caller::None ? nullptr : &caller, [&] { rec.log.push_back("action"); }));
        // The caller is changed after the step was built but before the run, so its state has to
        // be judged when the step starts, not when it is created.
        if (how == Caller::Disabled)
            caller.SetEnabled(false);
        if (how == Caller::Inactive)
            object.SetActive(false);
        if (how == Caller::Destroyed)
            engine.Destroy(object);
        rec.Run(steps);
        // Checked before any frame is stepped: the failure must arrive inside Run. The frames
        // after it show that no delayed action follows.
        EXPECT_EQ(rec.log, (Log{"step 0", "error 1"})) << static_cast<int>(how);
        engine.RunFrames(3);
        EXPECT_EQ(rec.log.size(), 2u);
    }
}

TEST_F(DelayedStepTest, DelayCallActionWaitsThenRuns) {
    std::vector<std::string> log;
    host.StartRoutine(SimpleMethodChain::DelayCallAction(0.5f, [&] { log.push_back("ran@" + Now()); }));
    // A missing action with no delay must pass through without a call on an empty function. The
    // other routine waits 0.5 s, which is 2 frames.
    host.StartRoutine(SimpleMethodChain::DelayCallAction(0.0f, nullptr));
    engine.RunFrames(3);
    EXPECT_EQ(log, (Log{"ran@2"}));
}
