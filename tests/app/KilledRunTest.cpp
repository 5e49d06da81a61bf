// The application killed at random instants while it plays and saves: every restart finds saves it
// can load as they are, and none older than the last save the killed run had completed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "AppTestScene.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"

namespace {

class KilledRunTest : public testing_support::AppSceneTest {
protected:
    // The child: starts the application from the files there are and wins a level every frame (so
    // that it is saving most of the time), reporting each level index once its save is complete.
    [[noreturn]] void PlayUntilKilled(int reportFd) {
        Build();
        engine->RunFrames(5);
        for (std::int32_t slot = 0;; ++slot) {
            game->coin += 3;
            game->tray.assign(10, SlotData{});
            game->tray[static_cast<std::size_t>(slot % 10)] = SlotData{slot % 8, ""};
            const std::int32_t saving = -1;
            if (write(reportFd, &saving, sizeof saving) != sizeof saving)
                _exit(3);
            game->Decide(ICoinPushelGame::GameResultType::Success);
            const std::int32_t saved = app->UserDataModel().GetLevelIndex();
            if (write(reportFd, &saved, sizeof saved) != sizeof saved)
                _exit(3);
            game->PressNext();
            engine->Step();
        }
    }
};

}  // namespace

TEST_F(KilledRunTest, EveryRestartLoadsItsSavesAndLosesNoCompletedSave) {
    log.Clear();
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 80000);
    constexpr int kKills = 60;
    std::int32_t lastCompleted = -1;
    int killedDuringRun = 0;
    int killedDuringSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(fds[1]);
        }
        close(fds[1]);
        // Wait until the run has begun its first save, then let it play on for a random while.
        std::int32_t first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        killedDuringRun += WIFSIGNALED(status) ? 1 : 0;
        std::int32_t reported = 0;
        bool inSave = true;
        while (read(fds[0], &reported, sizeof reported) == sizeof reported) {
            inSave = reported < 0;
            lastCompleted = std::max(lastCompleted, reported);
        }
        killedDuringSave += inSave ? 1 : 0;
        close(fds[0]);

        // The saves as a restart finds them: readable as they are, nothing set aside.
        UserDataModel user(saves);
        ASSERT_NO_THROW(user.Load()) << "after kill " << kill;
        UserSlotModel slots(saves);
        ASSERT_NO_THROW(slots.Load()) << "after kill " << kill;
        EXPECT_GE(user.GetLevelIndex(), lastCompleted) << "after kill " << kill;
        EXPECT_FALSE(Exists("UserData/UserData.bad"));
        EXPECT_FALSE(Exists("UserData/UserSlotData.bad"));
    }
    EXPECT_EQ(killedDuringRun, kKills);
    EXPECT_GE(killedDuringSave, 5) << "kills land while a decision is being saved";
    EXPECT_GE(lastCompleted, 3) << "the runs made progress across restarts";
}
