// The input system: keys over frames, pointers and their ids, typed text.

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

// The members are built in this order because each takes the one before it, and they are destroyed
// in reverse, so the script and the input system never outlive what they refer to.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() : input(engine), script(input) {}
    Engine engine;
    InputSystem input;
    ScriptedInput script;
};

TEST_F(InputFixture, KeysGoDownAreHeldAndComeUpOverFrames) {
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> seen;
    // Reads the three states through the static Input calls. Scripted events show only after a
    // Step, so each look follows one.
    auto look = [&] {
        seen.push_back({Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                        Input::GetKeyUp(KeyCode::Escape)});
    };
    script.KeyDown(KeyCode::Escape);
    engine.Step();
    look();
    engine.Step();
    look();
    script.KeyUp(KeyCode::Escape);
    engine.Step();
    look();
    // Both edges are reported although the key is no longer held at the end of the frame; code
    // that only asked GetKey would miss the tap.
    script.TapKey(KeyCode::Escape);  // down and up within one frame
    engine.Step();
    look();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].held && seen[2].up);
    EXPECT_TRUE(seen[3].down && !seen[3].held && seen[3].up);
}

TEST_F(InputFixture, TouchesTakeTheLowestFreeIdAndCountAsThePrimaryButton) {
    script.TouchDown(1001, {10, 20});
    script.TouchDown(1002, {30, 40});
    engine.Step();
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].id, 0);
    EXPECT_EQ(input.Pointers()[1].id, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(10, 20, 0)) << "the lowest touch is the pointer";
    // A released touch stays listed for the frame of its release, so there are still two pointers.
    // Its delta runs from the last position, (10, 20) to (11, 21). Its id is free only in the next
    // frame, where touch 1003 takes 0.
    script.TouchUp(1001, {11, 21});
    engine.Step();
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_TRUE(input.Pointers()[0].releasedThisFrame);
    EXPECT_EQ(input.Pointers()[0].delta, Vector2(1, 1));
    script.TouchDown(1003, {50, 60});
    engine.Step();
    EXPECT_EQ(input.Pointers()[0].id, 0) << "the freed id is taken again";
    EXPECT_EQ(input.TouchCount(), 2);
    script.TouchUp(1002, {0, 0});
    script.TouchUp(1003, {0, 0});
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Events queued before one Step are merged: the later mouse position wins and the typed pieces are
// joined in order. Mouse pointers have negative ids, -1 for button 0 and -2 for button 1, which
// keeps them apart from touch ids counting up from 0.
TEST_F(InputFixture, MouseButtonsAndTextAreSeenForOneFrame) {
    script.MouseMove({5, 6});
    script.MouseDown({7, 8});
    script.Type("ab");
    script.Type("c");
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(7, 8, 0));
    EXPECT_EQ(Input::InputString(), "abc");
    EXPECT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].id, -1);
    engine.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::InputString(), "");
    // Button 0 was never released, so its pointer is still first in the list and the new one comes
    // second.
    input.QueueMouseButton(1, true, {7, 8});
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(input.Pointers()[1].id, -2);
}

// Uses no fixture, so no input system exists: the static calls must answer with nothing held and a
// zero position rather than need one.
TEST(InputWithoutSystemTest, NothingIsHeld) {
    EXPECT_EQ(InputSystem::Current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector3(0.0f));
}

}  // namespace
