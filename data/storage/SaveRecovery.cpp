#include "data/storage/SaveRecovery.h"

#include <exception>

#include "data/storage/LocalSaveData.h"
#include "platform/core/Log.h"

void SetAsideUnreadableSave(const std::string& fileChildPath, const std::string& reason) {
    const std::string aside = fileChildPath + LocalSaveData::AsideSuffix;
    if (LocalSaveData::MoveDataAside(fileChildPath))
        platform::Log::Exception("save file '" + fileChildPath + "' cannot be read (" + reason +
                                 "); kept as '" + aside + "', starting from the default");
    else
        platform::Log::Exception("save file '" + fileChildPath + "' cannot be read (" + reason +
                                 ") nor moved aside; starting from the default");
}

bool LoadOrSetAside(const std::string& fileChildPath, const std::function<bool()>& load,
                    const std::function<void()>& useDefault) {
    std::string reason;
    try {
        if (load() || !LocalSaveData::DataExists(fileChildPath))
            return true;
        reason = "read failure";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    SetAsideUnreadableSave(fileChildPath, reason);
    useDefault();
    return false;
}
