// The application killed at random instants while it plays and saves, around the stand-in game and
// around the real one with the scripted player: every restart finds saves it can load as they are,
// and none older than the last save the killed run had completed.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <thread>

#include "AppTestScene.h"
#include "RealGameAppScene.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"

namespace {

// Writes one report to the parent; a run that cannot report ends.
void Report(int reportFd, std::int32_t value) {
    if (write(reportFd, &value, sizeof value) != sizeof value)
        _exit(3);
}

// A child process that runs `play(reportFd)` until it is killed; the parent reads its reports.
class ChildRun {
public:
    template <class Play>
    explicit ChildRun(Play play) {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("no pipe for the child's reports");
        _pid = fork();
        if (_pid < 0)
            throw std::runtime_error("no child process");
        if (_pid == 0) {
            close(fds[0]);
            play(fds[1]);
            _exit(4);  // a play that returns is a fault of the test
        }
        close(fds[1]);
        _reports = fds[0];
    }
    ~ChildRun() {
        Kill();
        close(_reports);
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // The next report; false once the child has ended and every report is read.
    bool Read(std::int32_t& value) { return read(_reports, &value, sizeof value) == sizeof value; }
    // Kills the child and waits for it; whether it was still running.
    bool Kill() {
        if (_pid <= 0)
            return false;
        ::kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        return WIFSIGNALED(status);
    }

private:
    pid_t _pid = 0;
    int _reports = -1;
};

template <class Fixture>
class KilledFixture : public Fixture {
protected:
    // The saves as a restart finds them: readable as they are, nothing set aside, the level index
    // no older than the last completed save.
    void ExpectSavesAsARestartFindsThem(std::int32_t lastCompleted, int kill) {
        UserDataModel user(this->saves);
        ASSERT_NO_THROW(user.Load()) << "after kill " << kill;
        UserSlotModel slots(this->saves);
        ASSERT_NO_THROW(slots.Load()) << "after kill " << kill;
        EXPECT_GE(user.GetLevelIndex(), lastCompleted) << "after kill " << kill;
        EXPECT_FALSE(this->Exists("UserData/UserData.bad"));
        EXPECT_FALSE(this->Exists("UserData/UserSlotData.bad"));
    }
};

class KilledRunTest : public KilledFixture<testing_support::AppSceneTest> {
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
            Report(reportFd, -1);
            game->Decide(ICoinPushelGame::GameResultType::Success);
            Report(reportFd, app->UserDataModel().GetLevelIndex());
            game->PressNext();
            engine->Step();
        }
    }
};

// What a run of the real game reports first: whether it started on what the files hold.
constexpr std::int32_t kStartedOnItsSaves = -2;
constexpr std::int32_t kStartedOnOtherData = -3;

class KilledRealGameTest : public KilledFixture<testing_support::RealGameAppTest> {
protected:
    // The child: starts the application around the real game from the files there are, reports
    // whether the game shows the saved coins, level and tray, then lets the scripted player play
    // level after level, reporting the saved level index after each decision and each Next.
    [[noreturn]] void PlayUntilKilled(int reportFd) {
        Start();
        Report(reportFd,
               !HasFatalFailure() && Playing() == Saved() ? kStartedOnItsSaves : kStartedOnOtherData);
        platform::ScopedConnection decided = Game().OnDecisionResultGame().Connect(
            [&](CoinPushelGame::GameResultType) { Report(reportFd, app->UserDataModel().GetLevelIndex()); });
        for (int played = 0;; ++played) {
            player->KeepInTray(played % 3);
            player->PlayToDecision(game_test::ScriptedPlayer::kLevelTimeLimit);
            if (player->PressNext(kResultPanelWait))
                Report(reportFd, app->UserDataModel().GetLevelIndex());
        }
    }
    // Simulated seconds the result panel may take to show after the decision.
    static constexpr float kResultPanelWait = 10.0f;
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
        ChildRun run([this](int reportFd) { PlayUntilKilled(reportFd); });
        // Wait until the run has begun its first save, then let it play on for a random while.
        std::int32_t first = 0;
        ASSERT_TRUE(run.Read(first));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        killedDuringRun += run.Kill() ? 1 : 0;
        std::int32_t reported = 0;
        bool inSave = true;
        while (run.Read(reported)) {
            inSave = reported < 0;
            lastCompleted = std::max(lastCompleted, reported);
        }
        killedDuringSave += inSave ? 1 : 0;

        ExpectSavesAsARestartFindsThem(lastCompleted, kill);
    }
    EXPECT_EQ(killedDuringRun, kKills);
    EXPECT_GE(killedDuringSave, 5) << "kills land while a decision is being saved";
    EXPECT_GE(lastCompleted, 3) << "the runs made progress across restarts";
}

TEST_F(KilledRealGameTest, EveryRestartOfTheRealGameStartsOnItsSavesAndLosesNoCompletedSave) {
    std::mt19937 random(20270102);
    // Every other run is killed early in its play; the others a while after a save has completed,
    // on the result panel, in the Next or early in the next level.
    std::uniform_int_distribution<int> whilePlayingMs(0, 1500);
    std::uniform_int_distribution<int> afterASaveMs(0, 2000);
    constexpr int kKills = 6;
    std::int32_t lastCompleted = -1;
    int completedSaves = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        ChildRun run([this](int reportFd) { PlayUntilKilled(reportFd); });
        std::int32_t reported = 0;
        ASSERT_TRUE(run.Read(reported));
        EXPECT_EQ(reported, kStartedOnItsSaves) << "run " << kill << " started on other coins, level or tray";
        const bool afterASave = kill % 2 == 1;
        if (afterASave) {
            ASSERT_TRUE(run.Read(reported)) << "run " << kill << " ended before its first save";
            lastCompleted = std::max(lastCompleted, reported);
            ++completedSaves;
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(afterASave ? afterASaveMs(random) : whilePlayingMs(random)));
        EXPECT_TRUE(run.Kill()) << "run " << kill << " ended on its own";
        while (run.Read(reported)) {
            lastCompleted = std::max(lastCompleted, reported);
            ++completedSaves;
        }
        ExpectSavesAsARestartFindsThem(lastCompleted, kill);
    }
    EXPECT_GE(completedSaves, kKills / 2);
    EXPECT_GE(lastCompleted, 1) << "the runs made progress across restarts";
}
