#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppTestScene.h"
#include "app/startup/RunReport.h"

namespace {

class RunReportTest : public testing_support::AppSceneTest {};

}  // namespace

TEST_F(RunReportTest, PrintsEachNotificationAndTheSavedCoinsAndLevelAtTheEnd) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    {
        Build();
        RunReport report(*engine, out);
        engine->RunFrames(5);
        game->coin = 321;
        game->Decide(ICoinPushelGame::GameResultType::Success);
        report.PrintFinal(app, 0);
        // Closing the stream brings text and size up to date; neither may be read before this.
        std::fclose(out);
    }
    // The level is printed one above its index: the win on level 1 moves the save on, so the last
    // line says level 2.
    EXPECT_EQ(std::string(text, size),
              "analytics: level started 1\nanalytics: level completed 1\ncoins 321, level 2\n");
    std::free(text);
}

// The last line never claims a save that did not happen: a save that failed during play names what
// was not saved and makes the run fail; a run that played no level says so.
TEST_F(RunReportTest, TheLastLineSaysWhatWasNotSavedAndAFailedSaveFailsTheRun) {
    struct Case {
        const char* name;
        // Two frames end the run before a level has started; five are enough to be playing one.
        int frames;
        bool decide;
        std::vector<testing_support::FileOperation> faults;
        int exitCode;
        const char* last;
    };
    using testing_support::FileOperation;
    const std::vector<Case> cases = {
        {"no level played", 2, false, {}, 0, "the game did not start\n"},
        {"a failed start", 2, false, {}, 1, "the game did not start\n"},
        {"saves that failed",
         5,
         true,
         {FileOperation::Write},
         1,
         "not saved: coins 321, level 2, the tray (the save files hold the last save that was written)\n"},
        {"played, nothing decided", 5, false, {}, 0, "coins 200, level 1\n"},
    };
    for (const Case& c : cases) {
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&text, &size);
        int exitCode = -1;
        {
            Build();
            RunReport report(*engine, out);
            engine->RunFrames(c.frames);
            // Set only after the frames have run, so start-up is unaffected and the save made on
            // the decision is the one that fails.
            for (FileOperation fault : c.faults)
                files->Fail(fault);
            if (c.decide) {
                game->coin = 321;
                game->Decide(ICoinPushelGame::GameResultType::Success);
            }
            // The argument is the run's exit code so far: 1 is passed through for the failed
            // start, while a failed save turns 0 into 1.
            exitCode = report.PrintFinal(app, c.name == std::string("a failed start") ? 1 : 0);
            files->HealAll();
            std::fclose(out);
        }
        const std::string printed(text, size);
        std::free(text);
        EXPECT_EQ(exitCode, c.exitCode) << c.name;
        // Only the ending is compared, since notification lines may come before it.
        EXPECT_TRUE(printed.ends_with(c.last)) << c.name << ": " << printed;
    }
}
