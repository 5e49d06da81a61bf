/*
 * Reports a run on the given stream: a line per analytics notification while it goes on, and one
 * closing line. The constructor subscribes to the publisher kit, and the notifications also record
 * whether a level ever started. PrintFinal combines that flag with the state of the save store and
 * the user record to choose the closing line and the exit code, so it belongs after the last save
 * of the run.
 */
#include "app/startup/RunReport.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/startup/AppSystem.h"
#include "data/storage/LocalSaveData.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"

RunReport::RunReport(platform::Engine& engine, std::FILE* out) : _engine(engine), _out(out) {
    platform::PublisherKit& kit = engine.GetOrAddService<platform::PublisherKit>();
    _onLevel = kit.OnLevelNotified().Connect([this](const platform::PublisherKitCall& call) {
        using Kind = platform::PublisherKitCall::Kind;
        // Stays true once set, so a later completed or failed notification does not undo it.
        _levelStarted = _levelStarted || call.kind == Kind::LevelStarted;
        const char* what = call.kind == Kind::LevelStarted     ? "level started"
                           : call.kind == Kind::LevelCompleted ? "level completed"
                                                               : "level failed";
        std::fprintf(_out, "analytics: %s %lld\n", what, static_cast<long long>(call.level));
        std::fflush(_out);
    });
}

int RunReport::PrintFinal(AppSystem* appSystem, int exitCode) {
    LocalSaveData* saves = _engine.FindService<LocalSaveData>();
    // Only a 0 is raised to 1; a run that already failed keeps its own code. A write that failed
    // early counts even if the file was written later: the plain record line is then printed, yet
    // the code is 1.
    if (saves != nullptr && saves->FailedDataWrites() > 0 && exitCode == 0)
        exitCode = 1;
    if (!_levelStarted || appSystem == nullptr || !appSystem->UserDataModel().HasData()) {
        std::fprintf(_out, "the game did not start\n");
        std::fflush(_out);
        return exitCode;
    }
    UserDataModel& user = appSystem->UserDataModel();
    // The index is widened before 1 is added, so the largest 32-bit index cannot overflow. Index 1
    // prints as level 2.
    const std::string record = "coins " + std::to_string(user.GetCoin()) + ", level " +
                               std::to_string(static_cast<long long>(user.GetLevelIndex()) + 1);
    if (saves == nullptr || saves->UnsavedDataFiles().empty()) {
        std::fprintf(_out, "%s\n", record.c_str());
        std::fflush(_out);
        return exitCode;
    }
    // The record first, then the tray, then any other file by name.
    const std::vector<std::string>& files = saves->UnsavedDataFiles();
    const auto has = [&](const char* file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    };
    // Starts empty when the user record itself was saved, and `add` puts a comma only after
    // earlier text. The tray alone gives "the tray"; the tray and a file x give "the tray, 'x'".
    std::string unsaved = has(UserDataModel::FilePath) ? record : "";
    const auto add = [&](const std::string& what) { unsaved += (unsaved.empty() ? "" : ", ") + what; };
    if (has(UserSlotModel::FileName))
        add("the tray");
    for (const std::string& file : files)
        if (file != UserDataModel::FilePath && file != UserSlotModel::FileName)
            add("'" + file + "'");
    std::fprintf(_out, "not saved: %s (the save files hold the last save that was written)\n",
                 unsaved.c_str());
    std::fflush(_out);
    return exitCode;
}
