#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
        report.PrintFinal(app);
        std::fclose(out);
    }
    EXPECT_EQ(std::string(text, size),
              "analytics: level started 1\nanalytics: level completed 1\ncoins 321, level 2\n");
    std::free(text);
}
