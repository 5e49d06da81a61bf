/*
 * Keeps the player's coins and level index in memory and converts them to and from compact JSON
 * for the save store. LoadRecord does the reading for both Load and LoadOrDefault, the latter
 * adding recovery from a damaged file. The operations on the stored record reach it through
 * Record(), so a load has to come first, and their changes stay in memory until Save.
 */
#include "data/user/UserDataModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/storage/SaveRecovery.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/services/Json.h"

namespace {

constexpr std::int64_t kMaxCoin = std::numeric_limits<std::int32_t>::max();

// Takes 64 bits because a sum or difference of two 32-bit values can leave the 32-bit range before
// it is clamped: 2147483647 + 1 arrives as 2147483648 and is returned as 2147483647, while 200 -
// 500 arrives as -300 and is returned as 0.
std::int32_t SaturatedCoin(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxCoin));
}

// A negative count or index was never written by the game: it plays as 0, so it is read as 0. The
// line names the field, never its value (it comes from a decrypted save).
void ClampNegative(std::int32_t& field, const char* key) {
    if (field >= 0)
        return;
    platform::Log::Warning(std::string("user record: \"") + key + "\" is negative and is read as 0");
    field = 0;
}

}  // namespace

std::string UserData::ToJson(const UserData& data) {
    std::string json;
    WriteJson(data, json);
    return json;
}

void UserData::WriteJson(const UserData& data, std::string& out) {
    out = "{\"Coin\":";
    platform::AppendJsonInt(out, data.Coin);
    out += ",\"LevelIndex\":";
    platform::AppendJsonInt(out, data.LevelIndex);
    out += '}';
}

std::optional<UserData> UserData::FromJson(std::string_view text) {
    platform::Json json = platform::ParseJson(text);
    if (json.is_null())
        return std::nullopt;
    if (!json.is_object())
        throw platform::JsonReadError("user record: not a JSON object");
    UserData data;
    platform::ReadInt(json, "Coin", data.Coin);
    platform::ReadInt(json, "LevelIndex", data.LevelIndex);
    return data;
}

void UserDataModel::Load() {
    LoadRecord();
}

void UserDataModel::LoadRecord() {
    std::optional<std::string> text = ReadSaveText(_saves, FilePath);
    if (!text) {
        _userData = CreateDefault();
        return;
    }
    // Unlike a missing file or a JSON null, a blank file is an error: EmptyFileError is a
    // DamagedSaveError, so LoadOrDefault sets the file aside instead of quietly using the default.
    if (platform::IsBlank(*text))
        throw EmptyFileError();
    std::optional<UserData> read = UserData::FromJson(*text);
    if (!read) {
        _userData = CreateDefault();
        return;
    }
    // Corrected on the local copy, so _userData never holds a negative value from the file.
    ClampNegative(read->Coin, "Coin");
    ClampNegative(read->LevelIndex, "LevelIndex");
    _userData = *read;
}

bool UserDataModel::LoadOrDefault() {
    return LoadOrSetAside(
        _saves, FilePath, [this] { LoadRecord(); }, [this] { _userData = CreateDefault(); });
}

void UserDataModel::Save() {
    // _json is overwritten in place, so repeated saves reuse its buffer. Without a record,
    // Record() throws before the file is touched.
    UserData::WriteJson(Record(), _json);
    _saves.WriteData(FilePath, _json, true, true);
}

UserData& UserDataModel::Record() {
    if (!_userData)
        throw std::logic_error("UserDataModel: no record before Load");
    return *_userData;
}

int UserDataModel::GetCoin() {
    return Record().Coin;
}

void UserDataModel::UpdateCoin(int coin) {
    Record().Coin = std::max(coin, 0);
}

void UserDataModel::AddCoin(int coin) {
    UserData& r = Record();
    // A negative amount works as a subtraction: AddCoin(-50) on 30 coins gives 0.
    r.Coin = SaturatedCoin(static_cast<std::int64_t>(r.Coin) + coin);
}

void UserDataModel::SubCoin(int coin) {
    UserData& r = Record();
    r.Coin = SaturatedCoin(static_cast<std::int64_t>(r.Coin) - coin);
}

void UserDataModel::Clear() {
    Record().Coin = 0;
}

bool UserDataModel::CanUseCoin(int coin) {
    // Only compares. SubCoin does not refuse a price that is too high but stops at 0, so this
    // check has to come before it.
    return Record().Coin >= coin;
}

int UserDataModel::GetLevelIndex() {
    return Record().LevelIndex;
}

void UserDataModel::SetLevelIndex(int levelIndex) {
    Record().LevelIndex = levelIndex;
}

int UserDataModel::NextLevelIndex(int levelIndex) {
    return levelIndex == std::numeric_limits<int>::max() ? levelIndex : levelIndex + 1;
}
