// Two engines side by side in one process: the application's and the kit's state (global root and
// survivors, back-key manager, error handler and fire-and-forget failures, log collector, analytics,
// the corner array) belongs to each engine, and each sees only its own, whichever ran last.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/core/AnalyticsHelper.h"
#include "app/core/AppErrorLogger.h"
#include "app/core/AppGlobal.h"
#include "app/core/ApplicationErrorHandler.h"
#include "app/core/GlobalObject.h"
#include "app/core/TaskErrorHelper.h"
#include "kit/backkey/BackButtonAccess.h"
#include "kit/backkey/BackButtonLayer.h"
#include "kit/screen/RectTransformUtil.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;

// The tests act on two engines in turn and check that what was done through one cannot be read
// through the other. State is reached by lookups that take the engine, such as AppGlobal::Instance
// or ApplicationErrorHandler::Of, so the engine passed in has to decide the answer, not the one
// built last. The fixture owns both engines, and its array of plain pointers lets a test run one
// loop over both. Forgotten tasks move on only while their engine runs frames, so the failure test
// steps the engines before it counts.
struct Service : Component {};

// Counts failures without keeping them. Validity follows the component's own life, so a receiver
// whose object is gone reports itself invalid.
struct Receiver : Component, IApplicationErrorReceiver {
    bool IsValid() const override { return IsAlive(); }
    void OnApplicationException(std::exception_ptr) override { ++received; }
    int received = 0;
};

// The wait before the throw puts the failure in a later frame, where the engine's scheduler
// resumes the task, and not inside the Forget call that started it.
Task<void> FailNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("broken");
}

class EngineStateTest : public ::testing::Test {
protected:
    // Both engines exist before either is used; `b` was made last, so it is the current one.
    EngineStateTest()
        : a(std::make_unique<Engine>()), b(std::make_unique<Engine>()), engines{a.get(), b.get()} {}
    // Members are built in declaration order and destroyed in reverse, so the capture is in place
    // before the engines exist and outlasts them.
    testing_support::LogCapture logs;
    std::unique_ptr<Engine> a, b;
    // Must stay declared after `a` and `b`, whose pointers it copies on construction. It owns
    // nothing: after b.reset() the second entry dangles.
    std::array<Engine*, 2> engines;
};

TEST_F(EngineStateTest, EachEngineHasItsOwnGlobalRootAndSurvivors) {
    std::array<Service*, 2> services{};
    // Both rounds use the same object names, so a claim on "Global" kept for the whole process
    // would make the second root a duplicate and destroy it.
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& root = engines[i]->CreateObject("Global");
        root.AddComponent<GlobalObject>();
        root.AddComponent<AppGlobal>();
        services[i] = &engines[i]->CreateObject("Service", &root.GetTransform()).AddComponent<Service>();
    }
    GameObject& onlyInA = a->CreateObject("OnlyInA");
    onlyInA.AddComponent<GlobalObject>();
    // Checked only once both roots exist, so a second registration that overwrote the first would
    // show at index 0.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AppGlobal::GetChild<Service>(*engines[i]), services[i]);
        EXPECT_EQ(&GlobalObject::GetInstance(*engines[i], "Global")->GetEngine(), engines[i])
            << "a name claimed in one engine is not claimed in the other";
    }
    EXPECT_EQ(&AppGlobal::Instance(*a)->GetEngine(), a.get());
    EXPECT_NE(GlobalObject::GetInstance(*a, "OnlyInA"), nullptr);
    EXPECT_EQ(GlobalObject::GetInstance(*b, "OnlyInA"), nullptr);
    b.reset();  // the other engine's end leaves this one's root alone
    EXPECT_EQ(AppGlobal::GetChild<Service>(*a), services[0]);
}

TEST_F(EngineStateTest, EachEngineHasItsOwnBackKeyManagerAndPermissions) {
    BackButtonAccess& accessA = BackButtonAccess::Of(*a);
    BackButtonAccess& accessB = BackButtonAccess::Of(*b);
    BackButtonManager* managerA = accessA.CreateInstance();
    BackButtonManager* managerB = accessB.CreateInstance();
    ASSERT_NE(managerA, managerB);
    EXPECT_EQ(&managerA->GetEngine(), a.get());
    EXPECT_EQ(&managerB->GetEngine(), b.get());
    // Asked after B's manager was made, which shows that the later creation did not replace A's.
    EXPECT_EQ(accessA.Instance(), managerA);

    // Each engine gets a change the other lacks: A's wipe raises its minimum layer to Loading, B's
    // callback refuses the key. The four checks then read both directions, as A still permits the
    // key and B's minimum is still 0.
    accessA.IsAppWipeWorking = [] { return true; };
    ScopedConnection refuse = accessB.ConnectPermitBackButton([] { return false; });
    EXPECT_EQ(managerA->GetPermitMinimumBackButtonLayer(),
              BackButtonLayerUtil::ToId(BackButtonLayer::Loading));
    EXPECT_EQ(managerB->GetPermitMinimumBackButtonLayer(), 0);
    EXPECT_TRUE(managerA->IsPermitBackButton());
    EXPECT_FALSE(managerB->IsPermitBackButton());

    // Added through B's access object and looked up in the managers, so the access object has to
    // pass the task on to its own engine's manager.
    auto task = std::make_shared<BackButtonManager::BackButtonTask>();
    accessB.AddIfNeeded(task);
    EXPECT_TRUE(managerB->ContainsTask(task));
    EXPECT_FALSE(managerA->ContainsTask(task));
}

TEST_F(EngineStateTest, EachEngineHandlesItsOwnFailures) {
    Receiver& receiverA = a->CreateObject("AppSystem").AddComponent<Receiver>();
    ApplicationErrorHandler::Of(*a).SetReceiver(MakeRef<IApplicationErrorReceiver>(&receiverA));
    // A's receiver was set just before; B's must still be empty, and an empty receiver counts as
    // invalid.
    EXPECT_FALSE(ApplicationErrorHandler::IsValid(ApplicationErrorHandler::Of(*b).Receiver()));

    // B has no receiver: it quits with the failure's code, A neither hears of it nor quits.
    ApplicationErrorHandler::Of(*b).HandleException(std::make_exception_ptr(std::runtime_error("in b")));
    EXPECT_TRUE(b->QuitRequested());
    EXPECT_EQ(b->ExitCode(), 1);
    EXPECT_EQ(receiverA.received, 0);
    EXPECT_FALSE(a->QuitRequested());

    // Forgotten work reaches the handler of the engine whose scheduler runs it; an engine whose
    // scheduler has no handler installed only logs.
    TaskErrorHelper::InstallSchedulerFailureHandler(*a);
    // Two routes to the same handler, the bare scheduler and the helper. Each brings one failure,
    // which makes the 2 expected of the receiver below.
    a->GetScheduler().Forget(FailNextFrame());
    TaskErrorHelper::ForgetWrap(*a, FailNextFrame());
    // Built after `a`, so it is the newest engine while `a` runs its frames, and `a`'s failures
    // must still go to `a`'s receiver.
    Engine c;
    c.GetScheduler().Forget(FailNextFrame());
    // Cleared after the tasks are started and before any frame runs, so the count below covers
    // only what those frames log.
    logs.Clear();
    for (Engine* engine : {a.get(), &c})
        engine->RunFrames(2);
    EXPECT_EQ(receiverA.received, 2);
    EXPECT_FALSE(a->QuitRequested());
    EXPECT_FALSE(c.QuitRequested());
    EXPECT_EQ(logs.Count(LogLevel::Exception), 1u) << "the failure in the engine without a handler";
}

TEST_F(EngineStateTest, EachEngineHasItsOwnLogCollectorAndAnalytics) {
    // Only A's collector is subscribed to the log, so Log::Error reaches it alone; B's gets its
    // one entry by a direct HandleLog call.
    AppErrorLogger::Of(*a).Initialize();
    Log::Error("seen by a");
    AppErrorLogger::Of(*b).HandleLog("told to b", "", LogLevel::Exception);
    AppErrorLogger::Of(*a).Log2ClipBoard();
    AppErrorLogger::Of(*b).Log2ClipBoard();
    // An entry is the level and a space, the message, then the stack, each ended by a newline, so
    // an empty stack leaves a blank line. The whole text is compared, so an entry from the other
    // engine would show.
    EXPECT_EQ(Clipboard::GetText(*a), "Error \nseen by a\n\n") << "each collector copies to its own engine's";
    EXPECT_EQ(Clipboard::GetText(*b), "Exception \ntold to b\n\n");

    PublisherKit& kitA = PublisherKit::Install(*a);
    PublisherKit& kitB = PublisherKit::Install(*b);
    // One engine is initialised and the other is given the level, so a shared helper would show B
    // as initialised or level 3 in A's kit.
    AnalyticsHelper::Of(*a).Initialize(nullptr);
    AnalyticsHelper::Of(*b).NotifyLevelStarted(3);
    EXPECT_TRUE(AnalyticsHelper::Of(*a).IsInitialized());
    EXPECT_FALSE(AnalyticsHelper::Of(*b).IsInitialized());
    EXPECT_TRUE(kitA.LevelCalls().empty());
    ASSERT_EQ(kitB.LevelCalls().size(), 1u);
    EXPECT_EQ(kitB.LevelCalls()[0].level, 3);
    EXPECT_EQ(kitB.Calls().size(), 1u) << "b's kit was not started";
}

TEST_F(EngineStateTest, EachEngineHasItsOwnCornerArray) {
    // The cast is unchecked and relies on CreateObjectWith having given the object a RectTransform
    // as its transform.
    auto& rectA = static_cast<RectTransform&>(a->CreateObjectWith<RectTransform>("A").GetTransform());
    auto& rectB = static_cast<RectTransform&>(b->CreateObjectWith<RectTransform>("B").GetTransform());
    rectA.SetSizeDelta({20, 40});
    rectB.SetSizeDelta({10, 10});
    // Kept as references, not copies: with one shared array both names would mean the same
    // storage, and A's corners would read as B's after the second call.
    const auto& cornersA = Lib::RectTransformUtil::GetScreenCorners(rectA, nullptr);
    const auto& cornersB = Lib::RectTransformUtil::GetScreenCorners(rectB, nullptr);
    EXPECT_NE(&cornersA, &cornersB);
    // Corners 0 and 2 are opposite, so their difference is the size wherever the rectangle stands:
    // 20 by 40 here, where a shared array would give 10 by 10.
    EXPECT_EQ(cornersA[2] - cornersA[0], Vector3(20, 40, 0)) << "b's call left a's corners alone";
    EXPECT_EQ(cornersB[2] - cornersB[0], Vector3(10, 10, 0));
}

}  // namespace
