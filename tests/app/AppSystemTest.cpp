/*
 * Follows AppSystem from the first frame to the running level loop, and through its failures. A
 * test builds the scene, steps the engine and reads the status, the cover, the game's calls and
 * the exit code. With a kit that is ready at once, start-up takes five frames, which is why many
 * tests run exactly five. Faults are set up before the frame that meets them: a damaged save
 * before Build, a failing game before the loop starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppTestScene.h"
#include "app/core/ApplicationErrorHandler.h"
#include "app/core/CancelAppException.h"

using Status = AppSystem::eStartupStatus;
using platform::PublisherReadyMode;

namespace {

class AppSystemTest : public testing_support::AppSceneTest {};

}  // namespace

TEST_F(AppSystemTest, StartUpWalksItsStatusesFrameByFrameAsTheKitReports) {
    struct Case {
        const char* name;
        platform::PublisherKitOptions kit;
        std::vector<Status> afterStep;  // the status after each per-frame step
    };
    const Status N = Status::None, T = Status::InitializeTavrin, W = Status::WaitingTavrinReady,
                 P = Status::InitializePushelGame, R = Status::Ready;
    // The kit is started in the fourth step. If it is ready at once, that step ends in P and the
    // fifth in R. If the report comes in frame 7, it arrives before the component's step, which
    // passes through P to R, so P is never sampled.
    const Case cases[] = {
        {"ready at once", {PublisherReadyMode::Immediate, 0}, {N, N, T, P, R, R, R}},
        // The kit counts frames at the input stage: ready in frame 7, the game starts in its step.
        {"ready after 3 frames", {PublisherReadyMode::AfterFrames, 3}, {N, N, T, W, W, W, R, R}},
        {"never ready", {PublisherReadyMode::Never, 0}, {N, N, T, W, W, W, W, W, W, W}},
    };
    for (const Case& c : cases) {
        Build(c.kit);
        EXPECT_TRUE(cover->ActiveSelf()) << c.name;
        std::vector<Status> seen;
        for (std::size_t i = 0; i < c.afterStep.size(); ++i) {
            engine->Step();
            seen.push_back(app->StartupStatus());
        }
        EXPECT_EQ(seen, c.afterStep) << c.name;
        EXPECT_EQ(app->FrameCount(), static_cast<std::int64_t>(c.afterStep.size())) << c.name;
        const bool started = c.afterStep.back() == R;
        // The cover lifts only once the game has started; with a kit that is never ready it stays
        // up.
        EXPECT_EQ(cover->ActiveSelf(), !started) << c.name;
        // The loop starts once, with data mode 0 and the record loaded at creation.
        const std::vector<std::string> expected =
            started ? std::vector<std::string>{"LoadLevelData 0", "Clear", "CreateLevel 0", "PlayGame"}
                    : std::vector<std::string>{};
        EXPECT_EQ(game->calls, expected) << c.name;
        if (started) {
            EXPECT_EQ(game->coin, 200) << c.name;
        }
        // Further frames must neither start the loop again nor start it for a kit that stays
        // silent.
        engine->RunFrames(5);
        EXPECT_EQ(game->calls.size(), expected.size()) << c.name;
    }
}

TEST_F(AppSystemTest, WithoutACoverTheSequenceIsTheSame) {
    Build();
    // Emptied after creation and before any frame, so start-up reaches its end with nothing to
    // hide.
    app->_startupHider = {};
    engine->RunFrames(5);
    EXPECT_EQ(app->StartupStatus(), Status::Ready);
    EXPECT_EQ(game->builtLevels, (std::vector<int>{0}));
}

TEST_F(AppSystemTest, AnUnreadableUserFileStillEndsWithTheMenuOffAndTheDefaultRecord) {
    WriteRaw("UserData/UserData", "this is not a save file");
    Build();
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    ASSERT_TRUE(app->UserDataModel().HasData());
    // Content that cannot be decoded counts as no save: 200 coins, first level, and no quit.
    EXPECT_EQ(*app->UserDataModel().Data(), (UserData{200, 0}));
    engine->RunFrames(5);
    EXPECT_EQ(app->StartupStatus(), Status::Ready);
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(AppSystemTest, AFailureStartingTheGameIsLoggedAndQuitsWithExitCodeOne) {
    Build();
    // Set before the frames run, because the level data is loaded in the fifth.
    game->failToLoad = true;
    engine->RunFrames(5);
    // The status is already Ready when the start fails, so it does not by itself tell that a level
    // is running.
    EXPECT_EQ(app->StartupStatus(), Status::Ready);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(engine->ExitCode(), 1);
    EXPECT_TRUE(log.Contains("level tables cannot be read"));
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u);
    // The failure comes before the cover is lifted, so no half-built game is shown.
    EXPECT_TRUE(cover->ActiveSelf());
}

TEST_F(AppSystemTest, IsValidOnlyWhileTheComponentAndItsObjectExistAndALateReadyReachesNothing) {
    Build({PublisherReadyMode::AfterFrames, 2});
    // Two frames short of nothing: the kit was started in the fourth, so its report is still to
    // come when the component is destroyed.
    engine->RunFrames(4);
    ASSERT_EQ(app->StartupStatus(), Status::WaitingTavrinReady);
    EXPECT_TRUE(app->IsValid());
    platform::Ref<AppSystem> held(app);
    engine->Destroy(app);
    EXPECT_FALSE(app->IsValid());  // still in memory until the end of the frame
    EXPECT_FALSE(held.Alive());
    engine->RunFrames(4);  // the kit reports ready to a destroyed component: nothing happens
    EXPECT_TRUE(kit->IsReady());
    EXPECT_TRUE(game->calls.empty());
}

TEST_F(AppSystemTest, ItReceivesUnhandledFailuresLogsThemAndQuitsWithTheirExitCode) {
    struct Case {
        std::exception_ptr failure;
        int exitCode;
    };
    // A cancel is a requested stop and ends with 0, any other failure with 1. Both are logged once
    // as an exception.
    const Case cases[] = {
        {std::make_exception_ptr(std::runtime_error("lost the tray")), 1},
        {std::make_exception_ptr(CancelAppException("stop asked")), 0},
    };
    for (const Case& c : cases) {
        // A new engine per case, since the quit request and exit code of the last one would
        // remain.
        Build();
        log.Clear();
        ApplicationErrorHandler& handler = ApplicationErrorHandler::Of(*engine);
        EXPECT_TRUE(ApplicationErrorHandler::IsValid(handler.Receiver()));
        handler.HandleException(c.failure);
        EXPECT_TRUE(engine->QuitRequested());
        EXPECT_EQ(engine->ExitCode(), c.exitCode);
        EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u);
    }
    // Destroying the object takes its component along, so the handler's receiver stops being
    // valid.
    engine->Destroy(&app->GetGameObject());
    EXPECT_FALSE(ApplicationErrorHandler::IsValid(ApplicationErrorHandler::Of(*engine).Receiver()));
}

TEST_F(AppSystemTest, ASaveStoreThatCannotBeUsedStopsWithExitCodeOneBeforeAnythingIsPlayedOrWritten) {
    WriteEncrypted("UserData/UserData", R"({"Coin":77,"LevelIndex":5})");
    const std::string before = ReadRaw("UserData/UserData");
    // Here the read itself fails, unlike damaged content. Falling back to defaults could overwrite
    // a good record of 77 coins, so the application must stop instead.
    files->Fail(testing_support::FileOperation::Read);
    Build();
    // More than the five frames a good start takes, so a game that wrongly started would show in
    // its calls.
    engine->RunFrames(8);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(engine->ExitCode(), 1);
    EXPECT_TRUE(log.Contains("save data cannot be used"));
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game->calls.empty());
    files->HealAll();
    // The same bytes as before the failure, so nothing was written over the player's record.
    EXPECT_EQ(ReadRaw("UserData/UserData"), before);
}
