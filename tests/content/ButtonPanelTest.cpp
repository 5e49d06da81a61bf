// The interface the program shows over the machine: its button, pressed through the real event
// system, answers with the "ok" chime and its press animation.

#include <gtest/gtest.h>

#include <memory>

#include "app/core/AppGlobal.h"
#include "content/scene/AppRoot.h"
#include "content/scene/ButtonPanel.h"
#include "kit/audio/SoundGroup.h"
#include "kit/buttons/AppButton.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

TEST(ButtonPanel, ThePressedButtonChimesAndSpringsBack) {
    testing_support::LogCapture log;
    // The test keeps its own shared pointer to the backend, so the calls recorded there can be
    // read after the press.
    auto audio = std::make_shared<platform::NullAudioBackend>();
    platform::Audio::SetBackend(audio);
    platform::Screen::SetSize(720, 1280);
    {
        // The inner scope ends the script, the input system and the engine, in that order, before
        // the global audio backend is cleared below.
        platform::Engine engine;
        platform::InputSystem input(engine);
        platform::ScriptedInput script(input);
        auto root = content::BuildAppRoot(engine);
        auto button = content::BuildButtonPanel(engine);
        ASSERT_TRUE(root.Alive() && button.Alive());
        ASSERT_NE(AppGlobal::GetChild<SoundGroup>(), nullptr);
        engine.Step();
        // The cast is unchecked: it holds only while the button's transform is a RectTransform.
        auto corners = static_cast<platform::RectTransform&>(button->GetTransform()).GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: x from 100 and
        // 300 gives 200.
        const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};

        script.MouseDown(centre);
        engine.RunFrames(20);
        EXPECT_LT(button->GetTransform().LocalScale().x, 0.96f) << "pressed in";
        script.MouseUp(centre);
        engine.RunFrames(40);
        // The tight tolerance demands that the release animation has settled within the 40 frames,
        // not merely begun to grow back.
        EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);
        ASSERT_FALSE(audio->Calls().empty());
        // Checking the front call means no other sound may come before the chime.
        EXPECT_EQ(audio->Calls().front(), "play ok 70%");
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0u)
            << testing::PrintToString(log.Texts());
    }
    platform::Audio::SetBackend(nullptr);
}
