#include "data/user/LevelProgressDataModel.h"

#include <charconv>
#include <string>

#include "data/storage/LocalSaveData.h"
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
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

void LevelProgressDataModel::Init() {
    Level = 0;
    std::optional<std::string> text;
    if (!LocalSaveData::ReadData(DataPath, text, true))
        return;
    if (!text || platform::IsBlank(*text))
        return;
    Level = ParseLevel(*text).value_or(0);
}

void LevelProgressDataModel::Save() {
    LocalSaveData::WriteData(DataPath, std::to_string(Level), true, true);
}

}  // namespace Lib::CommonData
