// Two engines in one process: what the engine keeps is its own. Each engine's cameras, input, event
// system, preferences, clipboard, layer names, sound backend, tweens, start-up hooks and failure handler are
// seen by it alone, side by side and when a second engine starts after a first one is gone; the
// pooled free lists belong to a thread, never to two.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/core/PooledAllocator.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/preferences/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/screen/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

// One engine with everything an engine keeps set to this side's own values.
struct Side {
    // Builds one of everything that is kept per engine and passes the engine explicitly wherever a
    // call accepts one, so the setup does not depend on which engine is current. The listener and
    // the failure handler capture this, so a Side has to stay at the address where it was built.
    explicit Side(std::string sideName) : name(std::move(sideName)), input(engine), script(input) {
        engine.SetHeadlessFrameDelta(0.1f);
        camera = &engine.CreateObject(name + " camera").AddComponent<Camera>();
        engine.CreateObject(name + " events").AddComponent<EventSystem>();
        GameObject& canvas = engine.CreateObjectWith<RectTransform>(name + " canvas");
        canvas.AddComponent<Canvas>();
        GameObject& box = engine.CreateObjectWith<RectTransform>(name + " button", &canvas.GetTransform());
        auto& rect = static_cast<RectTransform&>(box.GetTransform());
        // Both anchors sit on one point, so the size delta is the real size, 100 by 100, and the
        // position counts from the parent's corner whatever the screen size is.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({100, 100});
        box.AddComponent<Image>();
        box.AddComponent<Button>().OnClick().AddListener([this] { ++clicks; });
        Preferences::SetStore(engine, prefs);
        Audio::SetBackend(engine, sound);
        speaker = &engine.CreateObject(name + " speaker").AddComponent<AudioSource>();
        engine.GetScheduler().SetFailureHandler([this](std::exception_ptr) { ++failures; });
    }

    std::string name;
    int clicks = 0;
    int failures = 0;
    // The Side shares these two with its engine, so a test can read back what the engine stored or
    // played.
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<NullAudioBackend> sound = std::make_shared<NullAudioBackend>();
    // Members are built in the order of declaration and destroyed in reverse. The engine has to
    // come before the input system that takes it, and that before the script that takes the input
    // system.
    Engine engine;
    InputSystem input;
    ScriptedInput script;
    Camera* camera = nullptr;
    AudioSource* speaker = nullptr;
};

// The first resume happens on a later frame, so the exception is thrown while the scheduler is
// running the task. Nothing awaits the task after Forget, which leaves the failure handler as the
// place where the error arrives.
Task<void> FailNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("forgotten work failed");
}

class TwoEngines : public ::testing::Test {
protected:
    // The screen size is set without naming an engine, so it is put back both before and after
    // each test.
    TwoEngines() { Screen::SetSize(720, 1280); }
    ~TwoEngines() override { Screen::SetSize(720, 1280); }
    testing_support::LogCapture logs;
};

// Goes through the per-engine services one by one with both engines alive. B is made last, so the
// calls without an engine must answer for B, and a service that mixed up the current engine with
// the one passed in would fail on A.
TEST_F(TwoEngines, EachSeesOnlyItsOwnStateSideBySide) {
    Side a("A");
    Side b("B");  // made last: the current engine

    EXPECT_EQ(Camera::Main(a.engine), a.camera);
    EXPECT_EQ(Camera::Main(b.engine), b.camera);
    EXPECT_EQ(Camera::AllCameras(a.engine), (std::vector<Camera*>{a.camera}));
    EXPECT_EQ(Camera::Main(), b.camera) << "without an engine: the current one's";

    EXPECT_EQ(InputSystem::Current(a.engine), &a.input);
    EXPECT_EQ(InputSystem::Current(b.engine), &b.input);
    ASSERT_NE(EventSystem::Current(a.engine), nullptr);
    EXPECT_NE(EventSystem::Current(a.engine), EventSystem::Current(b.engine));

    // A click in each engine reaches its own button only, whichever engine's event system came last.
    for (Side* side : {&a, &b}) {
        SCOPED_TRACE(side->name);
        // Counts are taken anew for each side, because in the second pass A's button already has
        // its click from the first.
        const int before[] = {a.clicks, b.clicks};
        side->script.Click({100, 100});
        side->engine.Step();
        EXPECT_EQ(a.clicks - before[0], side == &a ? 1 : 0);
        EXPECT_EQ(b.clicks - before[1], side == &b ? 1 : 0);
    }
    a.script.KeyDown(KeyCode::Space);
    a.engine.Step();
    // B runs a frame too, so its key state is the result of an update and not of having had none.
    b.engine.Step();
    EXPECT_TRUE(Input::GetKey(a.engine, KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(b.engine, KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "the current engine (B) holds no key";

    Preferences::Store(a.engine).SetInt("volume", 3);
    // The -1 is the fallback passed in, returned because B's store has no such key.
    EXPECT_EQ(Preferences::Store(b.engine).GetInt("volume", -1), -1);
    EXPECT_EQ(&Preferences::Store(), b.prefs.get());

    Clipboard::SetText(a.engine, "from A");
    Clipboard::SetText(b.engine, "from B");
    EXPECT_EQ(Clipboard::GetText(a.engine), "from A");
    EXPECT_EQ(Clipboard::GetText(b.engine), "from B");

    // The same name gets number 8 in one engine and 9 in the other, which a shared table could not
    // hold.
    EXPECT_EQ(Layers::FindOrDefine(a.engine, 8, "Prize"), 8);
    EXPECT_EQ(Layers::FindOrDefine(b.engine, 9, "Prize"), 9) << "B names its own layers";
    EXPECT_EQ(Layers::NameToLayer(a.engine, "Prize"), 8);
    EXPECT_EQ(Layers::LayerToName(b.engine, 8), "");

    a.speaker->PlayOneShot(Synth::Click(1800.0f, 0.04f, "tick A"));
    b.speaker->PlayOneShot(Synth::Click(1800.0f, 0.04f, "tick B"));
    EXPECT_EQ(a.sound->Calls(), (std::vector<std::string>{"play tick A 100%"}));
    EXPECT_EQ(b.sound->Calls(), (std::vector<std::string>{"play tick B 100%"}));

    std::vector<std::string> ran;
    // The hook compares addresses, so it also proves that it is handed the engine it was
    // registered with.
    a.engine.RegisterBeforeFirstScene("hook", [&](Engine& e) { ran.push_back(&e == &a.engine ? "A" : "?"); });
    // B goes first, while A's hook is still waiting to run.
    b.engine.RunBeforeFirstScene();
    EXPECT_TRUE(ran.empty()) << "B has no hooks of A's";
    a.engine.RunBeforeFirstScene();
    EXPECT_EQ(ran, (std::vector<std::string>{"A"}));

    b.engine.GetScheduler().Forget(FailNextFrame());
    // Two frames are enough for the task to start, wait for the next frame and throw.
    b.engine.RunFrames(2);
    EXPECT_EQ(a.failures, 0);
    EXPECT_EQ(b.failures, 1);
}

TEST_F(TwoEngines, ATweenRunsOnItsTargetsEngineOrOnTheOneItIsGiven) {
    Side a("A");
    Side b("B");  // made last: the current engine
    // The target belongs to A while B is the current engine, so a tween that went by the current
    // engine would land on the wrong side.
    Transform& target = a.camera->GetTransform();
    Tweens::ScaleTo(target, Vector3(3.0f), 0.2f);
    float value = 0.0f;
    Tweens::To(
        a.engine, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2f, nullptr);
    Tweens::CreateSequence(a.engine).AppendInterval(1.0f);
    // One was placed by its target, and the getter and setter tween and the sequence by the engine
    // passed in.
    EXPECT_EQ(Tweens::ActiveCount(a.engine), 3);
    EXPECT_EQ(Tweens::ActiveCount(b.engine), 0);

    // At 0.1 s a frame this is 0.3 s, longer than the 0.2 s tweens, so any that ran on B would
    // have finished by now.
    b.engine.RunFrames(3);
    EXPECT_FLOAT_EQ(target.LocalScale().x, 1.0f) << "B's frames move nothing of A";
    EXPECT_FLOAT_EQ(value, 0.0f);
    a.engine.RunFrames(2);  // 0.2 s
    EXPECT_FLOAT_EQ(target.LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // It has waited 0.2 s of its 1 s.
    EXPECT_EQ(Tweens::ActiveCount(a.engine), 1) << "the sequence still waits";
    Tweens::KillAll(b.engine);
    EXPECT_EQ(Tweens::ActiveCount(a.engine), 1) << "killing B's tweens leaves A's";
    Tweens::KillAll(a.engine);
    EXPECT_EQ(Tweens::ActiveCount(a.engine), 0);
}

TEST_F(TwoEngines, ASecondEngineStartsCleanAfterTheFirstIsGone) {
    // Weak pointers watch the store and the backend without keeping them alive, so they expire
    // only when the last owner lets go.
    std::weak_ptr<MemoryPreferenceStore> firstPrefs;
    std::weak_ptr<NullAudioBackend> firstSound;
    int firstFailures = 0;
    {
        Side first("first");
        first.engine.RegisterBeforeFirstScene("hook", [](Engine& e) { e.CreateObject("made by the hook"); });
        Clipboard::SetText(first.engine, "left behind");
        ASSERT_TRUE(Layers::Define(first.engine, 8, "Prize"));
        // This replaces the handler set by Side, whose counter dies with it. The new one counts in
        // a variable that outlives the block.
        first.engine.GetScheduler().SetFailureHandler([&](std::exception_ptr) { ++firstFailures; });
        firstPrefs = first.prefs;
        firstSound = first.sound;
    }
    EXPECT_TRUE(firstPrefs.expired()) << "the store went with its engine";
    EXPECT_TRUE(firstSound.expired()) << "the backend went with its engine";

    // A bare engine with no Side around it, so whatever it reports is either its own default or
    // something left over from the first.
    Engine second;
    EXPECT_EQ(Camera::Main(second), nullptr);
    EXPECT_EQ(InputSystem::Current(second), nullptr);
    EXPECT_EQ(EventSystem::Current(second), nullptr);
    EXPECT_EQ(Clipboard::GetText(second), "");
    EXPECT_EQ(Layers::NameToLayer(second, "Prize"), -1);
    // The built-in name is known to a new engine, while the one defined in the first is reported
    // as -1.
    EXPECT_EQ(Layers::NameToLayer(second, "Default"), 0);
    second.RunBeforeFirstScene();
    EXPECT_EQ(second.FindObject("made by the hook"), nullptr);
    // Drops what was logged up to here, so the count below covers this one failure.
    logs.Clear();
    second.GetScheduler().Forget(FailNextFrame());
    second.RunFrames(2);
    EXPECT_EQ(firstFailures, 0);
    EXPECT_EQ(logs.Count(LogLevel::Exception), 1u) << "the default handler logs";
}

// With no engine alive, camera, input and event system lookups answer null or empty. Calls that
// need somewhere to keep state throw instead, so a write is not silently lost.
TEST_F(TwoEngines, WithoutAnEngineTheCurrentEnginesStateIsNotThere) {
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
    EXPECT_EQ(InputSystem::Current(), nullptr);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5) << "the built-in names stay readable";
    EXPECT_THROW(Layers::Define(8, "Prize"), std::logic_error);
    EXPECT_THROW(Clipboard::SetText("nowhere"), std::logic_error);
    EXPECT_THROW(Preferences::Store(), std::logic_error);
    EXPECT_THROW(Audio::Backend(), std::logic_error);
}

TEST(PooledFreeLists, ABlockDroppedOnAnotherThreadGoesOntoThatThreadsListsOnly) {
    // With no blocks kept, a freed one would not show up in the counts below.
    if (detail::kKeptBlocks == 0)
        GTEST_SKIP() << "no blocks are kept under AddressSanitizer";
    constexpr std::size_t kSize = 3 * detail::kSizeClassBytes;  // a class nothing else here uses
    void* block = AllocatePooled(kSize);
    // Taken after the allocation, so it is the number that must still hold once the worker has
    // freed the block.
    const std::size_t mainBefore = PooledBlocksFree(kSize);
    // The worker writes these and the main thread reads them after join, which orders the two, so
    // plain variables will do.
    std::size_t workerBefore = 0, workerAfter = 0;
    std::thread worker([&] {
        workerBefore = PooledBlocksFree(kSize);
        // The size is the one used for the allocation, so the block is counted in the same class
        // as the checks ask about.
        FreePooled(block, kSize);
        workerAfter = PooledBlocksFree(kSize);
        // The thread ends with the block on its list: it goes back to the heap then (the leak
        // checker of a sanitised build sees it).
    });
    worker.join();
    EXPECT_EQ(workerBefore, 0u) << "a new thread starts with empty lists";
    EXPECT_EQ(workerAfter, 1u);
    EXPECT_EQ(PooledBlocksFree(kSize), mainBefore) << "the main thread's lists were not touched";
}

}  // namespace
