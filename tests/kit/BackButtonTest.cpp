// The back-key manager: its dispatch order by layer, the permission chain of the facade, the
// manager made at start-up and the one adopted from the scene.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/backkey/BackButtonAccess.h"
#include "kit/backkey/BackButtonLayer.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;
using Task = BackButtonManager::Task;

class BackButtonTest : public ::testing::Test {
protected:
    BackButtonTest() : input(engine), script(input), access(BackButtonAccess::Of(engine)) {}

    // A task that records its name when offered the key and answers `handles`.
    Task Recording(const std::string& name, int layer, int subOrder = 0, bool handles = false) {
        // Each call makes a new object, and tasks are told apart by that object: two with the same
        // name and layer are still different tasks.
        auto task = std::make_shared<BackButtonManager::BackButtonTask>();
        task->Layer = layer;
        task->SubOrder = subOrder;
        task->Name = name;
        task->ButtonTask = [this, name, handles] {
            offered.push_back(name);
            return handles;
        };
        return task;
    }
    // The tap and the frame go together: the tasks are offered the key within this one step.
    void PressBack() {
        script.TapKey(KeyCode::Escape);
        engine.Step();
    }

    // The order of these members matters: the input is built from the engine and the script from
    // the input.
    Engine engine;
    InputSystem input;
    ScriptedInput script;
    BackButtonAccess& access;
    std::vector<std::string> offered;
};

TEST_F(BackButtonTest, TheKeyGoesFromTheHighestLayerDownUntilATaskHandlesIt) {
    const int popup = BackButtonLayerUtil::ToId(BackButtonLayer::Popup);
    const int loading = BackButtonLayerUtil::ToId(BackButtonLayer::Loading);
    struct Entry {
        std::string name;
        int layer, subOrder;
        bool handles;
    };
    struct Case {
        const char* name;
        std::vector<Entry> tasks;
        bool wiping;
        std::vector<std::string> expected;
    } cases[] = {
        {"no tasks", {}, false, {}},
        {"higher sub-order first", {{"a", popup, 0, false}, {"b", popup, 1, false}}, false, {"b", "a"}},
        {"equals: the later added first",
         {{"a", popup, 0, false}, {"b", popup, 0, false}},
         false,
         {"b", "a"}},
        {"the first that handles it ends the walk",
         {{"game", 0, 0, true}, {"system", -1, 0, false}, {"popup", popup, 0, true}},
         false,
         {"popup"}},
        {"a lower layer is asked when a higher one declines",
         {{"game", 0, 0, true}, {"popup", popup, 5, false}},
         false,
         {"popup", "game"}},
        {"during a screen transition only Loading and above", {{"game", 0, 0, false}}, true, {}},
        {"during a screen transition",
         {{"game", 0, 0, false}, {"loading", loading, 0, false}, {"message", 100, 0, false}},
         true,
         {"message", "loading"}},
    };
    BackButtonManager* manager = access.CreateInstance();
    ASSERT_NE(manager, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by all cases, so tasks left from the case before would be offered
        // the key too.
        manager->ClearTasks();
        offered.clear();
        for (const Entry& e : c.tasks)
            manager->Add(Recording(e.name, e.layer, e.subOrder, e.handles));
        // Layer 1000 puts it ahead of the other tasks, so the walk meets it first and has to pass
        // over it to reach them.
        auto empty = std::make_shared<BackButtonManager::BackButtonTask>();  // no function: skipped
        empty->Layer = 1000;
        manager->Add(empty);
        // The flag is copied into the function because the facade keeps it after the loop, when
        // `c` is gone. With it true the lowest layer asked is 50, so 100 and 50 are offered the
        // key and 0 is not.
        access.IsAppWipeWorking = [wiping = c.wiping] { return wiping; };
        PressBack();
        EXPECT_EQ(offered, c.expected);
    }
}

TEST_F(BackButtonTest, AKeyPressedWhileThePointerIsHeldIsDropped) {
    BackButtonManager* manager = access.CreateInstance();
    manager->Add(Recording("popup", 10));
    script.MouseDown({10, 10});
    // The key goes down while the pointer is held, so this press is lost for good: the two frames
    // after the release must not bring it back.
    PressBack();
    script.MouseUp({10, 10});
    engine.RunFrames(2);
    EXPECT_TRUE(offered.empty()) << "not deferred to the release";
    PressBack();
    EXPECT_EQ(offered, (std::vector<std::string>{"popup"}));
    offered.clear();
    engine.Step();
    EXPECT_TRUE(offered.empty()) << "only in the frame the key went down";
}

TEST_F(BackButtonTest, PermissionHandlersAreAskedInOrderUntilOneRefuses) {
    BackButtonManager* manager = access.CreateInstance();
    manager->Add(Recording("popup", 10));
    std::vector<std::string> asked;
    bool secondPermits = true;
    // The return type is written out because a body that only throws would be deduced as void. The
    // throw must neither stop the chain nor refuse the key.
    ScopedConnection first = access.ConnectPermitBackButton([&]() -> bool {
        asked.push_back("throws");
        throw std::runtime_error("counts as permitting");
    });
    ScopedConnection second = access.ConnectPermitBackButton([&] {
        asked.push_back("second");
        return secondPermits;
    });
    // The connections are held in locals declared after what they capture, so they are cut before
    // `asked` and `secondPermits` go.
    ScopedConnection third = access.ConnectPermitBackButton([&] {
        asked.push_back("third");
        return true;
    });
    PressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"throws", "second", "third"}));
    EXPECT_EQ(offered, (std::vector<std::string>{"popup"}));

    asked.clear();
    offered.clear();
    // A refusal ends the chain at once: the third handler is not asked and no task sees the key.
    secondPermits = false;
    PressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"throws", "second"}));
    EXPECT_TRUE(offered.empty());

    // Assigning an empty connection drops the old one and so disconnects the refusing handler; the
    // key gets through again.
    second = ScopedConnection();
    asked.clear();
    PressBack();
    EXPECT_EQ(offered, (std::vector<std::string>{"popup"}));
}

TEST_F(BackButtonTest, TheTaskListKeepsItsOrderAndRemovesByIdentityAndLayer) {
    BackButtonManager* manager = access.CreateInstance();
    Task system = Recording("system", -1), game = Recording("game", 0), popup = Recording("popup", 10),
         transition = Recording("transition", 40), loading = Recording("loading", 50),
         message = Recording("message", 100);
    for (const Task& t : {system, game, popup, transition, loading, message})
        manager->Add(t);
    // Null is not stored, as the ContainsTask(nullptr) check below shows.
    manager->Add(nullptr);
    manager->Add(popup);  // duplicates are allowed
    // The game task is already listed, so neither this call nor the one through the facade adds it
    // again; it is offered only once below.
    manager->AddIfNeeded(game);
    access.AddIfNeeded(game);
    // The given layer is included: transition itself goes along with loading and message, while
    // popup at 10 stays.
    manager->RemoveAllByBiggerLayer(BackButtonLayerUtil::ToId(BackButtonLayer::Transition));
    EXPECT_FALSE(manager->ContainsTask(transition));
    EXPECT_FALSE(manager->ContainsTask(loading));
    EXPECT_FALSE(manager->ContainsTask(message));
    EXPECT_FALSE(manager->ContainsTask(nullptr));
    access.Remove(popup);  // the first of the two
    PressBack();
    EXPECT_EQ(offered, (std::vector<std::string>{"popup", "game"}))
        << "the System layer is below the minimum 0";
    manager->RemoveAllByLayer(10);
    EXPECT_FALSE(manager->ContainsTask(popup));
    EXPECT_TRUE(manager->ContainsTask(game));

    // A task may remove itself and others while the key is offered.
    manager->ClearTasks();
    Task other = Recording("other", 0);
    // The walk has to survive a change to the list it came from: `other` is still offered the key
    // after the list was cleared, because the task returns false and the walk goes on.
    auto removing = std::make_shared<BackButtonManager::BackButtonTask>();
    removing->Layer = 10;
    removing->ButtonTask = [&] {
        offered.push_back("removing");
        manager->ClearTasks();
        return false;
    };
    manager->Add(other);
    manager->Add(removing);
    offered.clear();
    PressBack();
    EXPECT_EQ(offered, (std::vector<std::string>{"removing", "other"}));
}

TEST_F(BackButtonTest, TheStartUpManagerSurvivesSceneChangesAndAnAdoptedOneIsFound) {
    // Registering only stores the function; the manager is made when the next call runs it.
    engine.RegisterBeforeFirstScene("back key manager",
                                    [](Engine& e) { BackButtonAccess::AutoCreateInstance(e); });
    engine.RunBeforeFirstScene();
    BackButtonManager* made = access.Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "BackButtonManager");
    // With a manager present, CreateInstance hands back that one instead of making a second.
    EXPECT_EQ(access.CreateInstance(), made);
    access.IsAppWipeWorking = [] { return true; };
    EXPECT_EQ(made->GetPermitMinimumBackButtonLayer(), 50) << "a made manager asks the facade too";
    access.IsAppWipeWorking = nullptr;
    EXPECT_EQ(made->GetPermitMinimumBackButtonLayer(), 0) << "an empty function counts as false";
    // The start-up manager is not a scene object in this sense and has to outlast the clearing of
    // a scene.
    engine.DestroySceneObjects();
    EXPECT_EQ(access.Instance(), made);

    // The facade must stop returning the manager right after Destroy, without a frame in between.
    engine.Destroy(made->GetGameObject());
    EXPECT_EQ(access.Instance(), nullptr);
    access.AddIfNeeded(Recording("nowhere", 0));  // nothing to add to
    // This manager is added by hand like one placed in a scene, not through CreateInstance. The
    // facade must still find it, and both permission functions must be set although the test sets
    // neither.
    GameObject& placed = engine.CreateObject("BackButtonManager");
    BackButtonManager& adopted = placed.AddComponent<BackButtonManager>();
    EXPECT_EQ(access.Instance(), &adopted);
    EXPECT_TRUE(adopted.PermitBackButton && adopted.PermitMinimumBackButtonLayer);
}

}  // namespace
