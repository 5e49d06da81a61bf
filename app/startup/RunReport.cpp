#include "app/startup/RunReport.h"

#include "app/startup/AppSystem.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"

RunReport::RunReport(platform::Engine& engine, std::FILE* out) : _out(out) {
    platform::PublisherKit& kit = engine.GetOrAddService<platform::PublisherKit>();
    _onLevel = kit.OnLevelNotified().Connect([this](const platform::PublisherKitCall& call) {
        const char* what = call.kind == platform::PublisherKitCall::Kind::LevelStarted     ? "level started"
                           : call.kind == platform::PublisherKitCall::Kind::LevelCompleted ? "level completed"
                                                                                           : "level failed";
        std::fprintf(_out, "analytics: %s %lld\n", what, static_cast<long long>(call.level));
        std::fflush(_out);
    });
}

void RunReport::PrintFinal(AppSystem* appSystem) {
    if (appSystem == nullptr || !appSystem->UserDataModel().HasData()) {
        std::fprintf(_out, "the game did not start\n");
        return;
    }
    UserDataModel& user = appSystem->UserDataModel();
    std::fprintf(_out, "coins %d, level %lld\n", user.GetCoin(),
                 static_cast<long long>(user.GetLevelIndex()) + 1);
}
