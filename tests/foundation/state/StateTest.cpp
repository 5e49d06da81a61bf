/*
 * Checks the small building blocks for states and timed calls. StateAction maps a state to a
 * callable, SimpleStateMachine runs the action of its current state and counts the runs, and
 * CallTimer fires a callback once the engine's game time reaches a target. Callbacks may change
 * the object that is calling them, by replacing an action, switching state or restarting the
 * timer, and several tests depend on that. Nothing runs by itself: a test calls Action, Run or
 * Update, and for the timer it steps the engine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/state/CallTimer.h"
#include "foundation/state/SimpleStateMachine.h"
#include "foundation/state/StateAction.h"
#include "platform/scene/Engine.h"

TEST(StateAction, RunsTheStoredActionAndAnswersWhetherTheStateHasOne) {
    StateAction<std::string> table;
    int runs = 0;
    EXPECT_FALSE(table.Action("walk"));
    table.SetAction("walk", [&] { ++runs; });
    EXPECT_TRUE(table.Action("walk"));
    table.SetAction("walk", [&] { runs += 10; });  // replaces
    EXPECT_TRUE(table.Action("walk"));
    // 1 from the first action plus 10 from its replacement, so SetAction does not keep the old one
    // beside it.
    EXPECT_EQ(runs, 11);
    table.SetAction("idle", nullptr);
    EXPECT_TRUE(table.Action("idle"));  // an empty action is an entry that runs nothing
}

TEST(StateAction, AnActionMayReplaceItselfWhileItRuns) {
    StateAction<int> table;
    std::vector<std::string> log;
    // The text is captured by value and lives inside the stored callable. Replacing the entry
    // would destroy it in the middle of the call unless the table keeps the running action alive
    // until it returns.
    table.SetAction(1, [&, text = std::string("first")] {
        table.SetAction(1, [&] { log.push_back("second"); });
        log.push_back(text);  // the capture of the replaced action is still readable
    });
    table.Action(1);
    table.Action(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(SimpleStateMachine, CountsRunsInAStateAndRestartsOnChange) {
    SimpleStateMachine machine;
    std::vector<int> seen;
    machine.SetAction(-1, [&] { seen.push_back(-1); });
    EXPECT_EQ(machine.CurrentState(), -1);
    machine.Run();  // before any SetState: the action of -1
    machine.Run();
    EXPECT_EQ(machine.CurrentCounter(), 2);

    machine.SetAction(0, [&] {
        seen.push_back(0);
        // The counter holds the runs completed before this one: 0 in the first run of the state
        // and 1 in the second, which is where the machine moves on.
        if (machine.CurrentCounter() == 1)
            machine.SetState(1);
    });
    machine.SetAction(1, [&] {
        seen.push_back(1);
        machine.SetState(1);  // the same state again: the count restarts
    });
    machine.SetState(0);
    EXPECT_EQ(machine.CurrentCounter(), 0);
    machine.Run();
    EXPECT_EQ(machine.CurrentCounter(), 1);
    machine.Run();  // changes to 1 inside the action
    EXPECT_EQ(machine.CurrentState(), 1);
    // The run that switched state is not counted for the new state, so state 1 starts at 0 and its
    // own first run still sees 0.
    EXPECT_EQ(machine.CurrentCounter(), 0);
    machine.Run();
    machine.Run();
    // Each run resets the count to 0 and is then counted itself, because the state is the same
    // before and after the action. Without the restart two runs would give 2.
    EXPECT_EQ(machine.CurrentCounter(), 1);
    machine.SetState(7);  // a state without an action still counts
    machine.Run();
    EXPECT_EQ(machine.CurrentCounter(), 1);
    EXPECT_EQ(seen, (std::vector<int>{-1, -1, 0, 0, 1, 1}));
}

TEST(SimpleStateMachine, TypedMachineMapsItsValues) {
    enum class Phase { Intro = 0, Play = 1 };
    Lib::SimpleStateMachine<Phase> machine;
    // Before the first SetState the value is -1, which matches no enumerator, so a switch over
    // Phase would fall through its cases.
    EXPECT_EQ(static_cast<int>(machine.CurrentState()), -1);
    int plays = 0;
    machine.SetAction(Phase::Play, [&] { ++plays; });
    machine.SetState(Phase::Play);
    machine.Run();
    machine.Run();
    EXPECT_EQ(machine.CurrentState(), Phase::Play);
    EXPECT_EQ(machine.CurrentCounter(), 2);
    EXPECT_EQ(plays, 2);
}

// Game time advances a quarter second per frame.
class CallTimerTest : public ::testing::Test {
protected:
    // 0.25 is exact in binary, so the summed times and the targets can meet exactly.
    CallTimerTest() { engine.SetHeadlessFrameDelta(0.25f); }
    float Now() const { return platform::Time::TimeSinceStart(engine); }
    platform::Engine engine;
    // Declared after the engine it is built from, and so destroyed before it.
    CallTimer timer{engine};
    int fired = 0;
};

TEST_F(CallTimerTest, FiresOnceWhenTheGameTimeReachesTheTarget) {
    engine.Step();  // t = 0.25
    timer.Start(0.5f, [&] {
        EXPECT_TRUE(timer.Finished());  // set before the callback
        ++fired;
    });
    EXPECT_FLOAT_EQ(timer.TargetTimeSec(), 0.75f);
    engine.Step();
    timer.Update();
    EXPECT_EQ(fired, 0);
    engine.Step();  // t = 0.75: due exactly
    timer.Update();
    timer.Update();
    engine.Step();
    timer.Update();
    EXPECT_EQ(fired, 1);
    // A delay added after firing moves the target but does not arm the timer again.
    timer.AddDelay(1.0f);
    // The delay is added to the old target, 0.75 + 1, not to the current time of 1. The eight
    // frames then take the time to 3, well past it, and still nothing fires.
    EXPECT_FLOAT_EQ(timer.TargetTimeSec(), 1.75f);
    engine.RunFrames(8);
    timer.Update();
    EXPECT_EQ(fired, 1);
}

TEST_F(CallTimerTest, ZeroOrNegativeDelaysAndANeverStartedTimerFireAtTheNextUpdate) {
    CallTimer idle{engine};
    // With no callback set there is nothing to call, but Update still marks the timer as finished.
    idle.Update();
    EXPECT_TRUE(idle.Finished());
    for (float delay : {0.0f, -2.0f}) {
        timer.Start(delay, [&] { ++fired; });
        // Start clears the finished flag left by the previous round, and even a delay of zero or
        // less waits for Update instead of firing inside Start.
        EXPECT_FALSE(timer.Finished());
        timer.Update();
    }
    EXPECT_EQ(fired, 2);
}

TEST_F(CallTimerTest, ResetKeepsTheDelayAndDropsTheCallback) {
    engine.RunFrames(4);  // t = 1
    timer.Start(1.5f, [&] { ++fired; });
    timer.Reset();
    EXPECT_FALSE(timer.Finished());
    // Before Reset the target was 1 + 1.5 = 2.5. At the current time of 1 the timer is therefore
    // not yet due, and at 1.5 it finishes without calling anything.
    EXPECT_FLOAT_EQ(timer.TargetTimeSec(), 1.5f);  // from game time 0 now
    timer.Update();
    EXPECT_FALSE(timer.Finished());
    engine.RunFrames(2);  // t = 1.5
    timer.Update();
    EXPECT_TRUE(timer.Finished());
    EXPECT_EQ(fired, 0);
}

TEST_F(CallTimerTest, TheCallbackMayStartTheTimerAgain) {
    std::vector<float> firedAt;
    // The function names itself by reference, so it must outlive the timer's use of it. Each call
    // restarts the timer from the time it fired, and Start replaces the callback that is still
    // running. After the third call it stops, although the loop goes on to t = 2.
    std::function<void()> again = [&] {
        firedAt.push_back(Now());
        if (firedAt.size() < 3)
            timer.Start(0.5f, again);
    };
    timer.Start(0.5f, again);
    for (int i = 0; i < 8; ++i) {
        engine.Step();
        timer.Update();
    }
    EXPECT_EQ(firedAt, (std::vector<float>{0.5f, 1.0f, 1.5f}));
}
