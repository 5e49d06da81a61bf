#pragma once
// A headless interface scene for the kit's tests: an engine stepped by hand, scripted input through
// the real event system, an overlay canvas, the null audio backend, and a global root whose sound
// group has the interface player with "ok" and "cancel".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/AppGlobal.h"
#include "kit/audio/SoundGroup.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace kit_test {

class KitScene : public ::testing::Test {
protected:
    KitScene() : input(engine), script(input) {
        platform::Screen::SetSize(720, 1280);
        platform::Audio::SetBackend(engine, audio);
        engine.CreateObject("EventSystem").AddComponent<platform::EventSystem>();
        canvasObject = &engine.CreateObjectWith<platform::RectTransform>("Canvas");
        canvasObject->AddComponent<platform::Canvas>();
    }
    ~KitScene() override {
        platform::Screen::SetSize(720, 1280);
        platform::Screen::SetSafeAreaOverride(std::nullopt);
    }

    static platform::RectTransform& Rect(platform::GameObject& go) {
        return static_cast<platform::RectTransform&>(go.GetTransform());
    }
    // A hittable rectangle of `size` centred at `center` (screen pixels).
    platform::GameObject& Box(const char* name, platform::Vector2 center, platform::Vector2 size = {100, 100},
                              platform::Transform* parent = nullptr) {
        platform::GameObject& go = engine.CreateObjectWith<platform::RectTransform>(
            name, parent ? parent : &canvasObject->GetTransform());
        platform::RectTransform& rt = Rect(go);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(center);
        go.AddComponent<platform::Image>();
        return go;
    }

    // The global root "Global" with "SoundGroup" under it and the players under the group; the
    // interface player ("SE_UI") is left out when `withUiPlayer` is false.
    SoundGroup& MakeSoundGroup(bool withUiPlayer = true) {
        platform::GameObject& root = engine.CreateObject("Global");
        root.AddComponent<AppGlobal>();
        platform::GameObject& groupObject = engine.CreateObject("SoundGroup", &root.GetTransform());
        SoundGroup& group = groupObject.AddComponent<SoundGroup>();
        engine.CreateObject("BGM", &groupObject.GetTransform()).AddComponent<SoundBGMBase>();
        if (withUiPlayer) {
            SoundSEBase& ui =
                engine.CreateObject("SE_UI", &groupObject.GetTransform()).AddComponent<SoundSEBase>();
            ui.se_list = {{"ok", 1.0f, platform::Synth::Click(1800.0f, 0.05f, "ok")},
                          {"cancel", 0.5f, platform::Synth::Click(900.0f, 0.05f, "cancel")}};
        }
        engine.CreateObject("SE_Effect", &groupObject.GetTransform()).AddComponent<SoundSEBase>();
        engine.Step();  // the players add their sources at their first frame
        return group;
    }

    // What the audio backend was asked to play since the last call.
    std::vector<std::string> TakePlayed() {
        std::vector<std::string> played;
        for (std::size_t i = _seenCalls; i < audio->Calls().size(); ++i)
            if (audio->Calls()[i].rfind("play ", 0) == 0)
                played.push_back(audio->Calls()[i]);
        _seenCalls = audio->Calls().size();
        return played;
    }

    std::shared_ptr<platform::NullAudioBackend> audio = std::make_shared<platform::NullAudioBackend>();
    platform::Engine engine;
    platform::InputSystem input;
    platform::ScriptedInput script;
    platform::GameObject* canvasObject = nullptr;

private:
    std::size_t _seenCalls = 0;
};

}  // namespace kit_test
