/*
 * Keeps a single level number and stores it as decimal text. Both ways of loading go through
 * ReadLevel and differ only in what a text that is no number does: Init turns it into 0, while
 * InitOrDefault has it throw, which is how LoadOrSetAside learns that the file is damaged.
 */
#include "data/user/LevelProgressDataModel.h"

#include <charconv>
#include <string>

#include "data/storage/SaveErrors.h"
#include "data/storage/SaveRecovery.h"
#include "platform/core/Text.h"

namespace Lib::CommonData {

std::optional<std::int32_t> LevelProgressDataModel::ParseLevel(std::string_view text) {
    text = platform::Trim(text);
    // from_chars takes a '-' but not a '+'; a '+' followed by another sign is not a number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 and is refused
    // only because ptr falls short of end; "99999999999" is refused through ec.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

void LevelProgressDataModel::ReadLevel(bool strict) {
    // Reset before the read, so that an exception from ReadSaveText leaves 0 and not the earlier
    // level.
    Level = 0;
    std::optional<std::string> text = ReadSaveText(_saves, DataPath);
    if (!text || platform::IsBlank(*text))
        return;
    std::optional<std::int32_t> level = ParseLevel(*text);
    if (!level && strict)
        throw DamagedSaveError("the level-progress file holds no 32-bit decimal number");
    Level = level.value_or(0);
}

void LevelProgressDataModel::Init() {
    ReadLevel(false);
}

bool LevelProgressDataModel::InitOrDefault() {
    return LoadOrSetAside(
        _saves, DataPath, [this] { ReadLevel(true); }, [this] { Level = 0; });
}

void LevelProgressDataModel::Save() {
    _saves.WriteData(DataPath, std::to_string(Level), true, true);
}

}  // namespace Lib::CommonData
