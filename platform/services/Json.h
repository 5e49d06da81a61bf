#pragma once
// JSON for plain records, over nlohmann::ordered_json so that written objects keep their field order.
//
// Reading rules: a missing key keeps the field's current value (the record's default) and unknown keys
// are ignored; a present value of the wrong kind or out of range throws JsonReadError naming the key.
// Integers must be whole numbers inside the 32-bit signed range (3.0 reads as 3; 2.7 and 3000000000 are
// errors). Floats accept any number that rounds to a finite float. A null string reads as empty text.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// Text that is not JSON, or a value that does not fit the field it is read into.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How deep arrays and objects may nest in text read by ParseJson. The deepest record of the game
// nests 6 levels; copying, comparing or writing a parsed tree recurses once per level, so a bound far
// below what a thread's stack can take keeps outside text from crashing the program.
inline constexpr std::size_t kMaxJsonDepth = 64;

// Parses `text`; throws JsonReadError with the reason and the place (line and column, or byte offset),
// also for a number too large for a double and for nesting deeper than kMaxJsonDepth. The message
// never quotes the text (it may be a decrypted save).
Json ParseJson(std::string_view text);

// Compact text ({"Coin":200,"LevelIndex":0}), object fields in insertion order. Text that is not UTF-8
// throws std::invalid_argument.
std::string ToCompactText(const Json& value);

// Appends `text` as a JSON string, written as ToCompactText writes it (UTF-8 kept; quotes,
// backslashes and control characters escaped), for records that write their text into a buffer they
// keep. Text that is not UTF-8 throws std::invalid_argument.
void AppendJsonString(std::string& out, std::string_view text);
// Appends the decimal text of `value`, as ToCompactText writes an integer.
void AppendJsonInt(std::string& out, std::int32_t value);

// A JSON number that writes as the float's shortest text (0.1f writes "0.1", not 0.10000000149011612).
Json JsonFloat(float value);

// Conversions of one value; `key` names it in error messages.
std::int32_t AsInt32(const Json& value, std::string_view key);
float AsFloat(const Json& value, std::string_view key);
bool AsBool(const Json& value, std::string_view key);
std::string AsString(const Json& value, std::string_view key);

// The member `key` of `obj`, or nullptr when it is missing. `obj` must be an object (else JsonReadError).
const Json* FindMember(const Json& obj, const char* key);

// "Missing key keeps the default" reads: true when the key was present and `field` was set.
bool ReadInt(const Json& obj, const char* key, std::int32_t& field);
bool ReadFloat(const Json& obj, const char* key, float& field);
bool ReadBool(const Json& obj, const char* key, bool& field);
bool ReadString(const Json& obj, const char* key, std::string& field);

// Enumerations are stored as their integer value.
template <typename E>
requires std::is_enum_v<E>
bool ReadEnum(const Json& obj, const char* key, E& field) {
    std::int32_t raw = 0;
    if (!ReadInt(obj, key, raw))
        return false;
    field = static_cast<E>(raw);
    return true;
}

template <typename E>
requires std::is_enum_v<E> Json EnumValue(E value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace platform
