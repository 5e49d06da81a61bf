/*
 * Parses JSON text into a tree, converts its values to plain types with range checks, and writes
 * values back as text. ParseJson feeds the library's SAX parser into DomBuilder, which limits
 * nesting and rewords faults. The Read functions look a key up with FindMember and hand the value
 * to the matching As function, which throws through Fail. A field is assigned only after its
 * conversion succeeded, so a failed read leaves that field as it was.
 */
#include "platform/services/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/core/Text.h"

namespace platform {

namespace {

[[noreturn]] void Fail(std::string_view key, const std::string& why) {
    throw JsonReadError("JSON value \"" + std::string(key) + "\": " + why);
}

}  // namespace

namespace {

// The parser's reason without the parser's id and without the text it last read: that text may be a
// whole decrypted save, so only the reason and the place are told.
std::string ReasonOf(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    if (const auto id = what.find("] "); what.starts_with("[json.exception.") && id != std::string_view::npos)
        what.remove_prefix(id + 2);
    if (const auto token = what.find("; last read: "); token != std::string_view::npos)
        what = what.substr(0, token);
    return std::string(what);
}

// The document builder of Json::parse, telling where a fault lies instead of what it read, and
// refusing arrays and objects nested deeper than kMaxJsonDepth.
class DomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    // Counts the level before the base class creates the node, so an object that is too deep never
    // enters the tree. The end handlers take the level back, which makes _depth the current
    // nesting and not the number of containers: [[],[]] reaches 2, not 3.
    bool start_object(std::size_t elements) {
        Enter();
        return json_sax_dom_parser::start_object(elements);
    }
    bool end_object() {
        --_depth;
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t elements) {
        Enter();
        return json_sax_dom_parser::start_array(elements);
    }
    bool end_array() {
        --_depth;
        return json_sax_dom_parser::end_array();
    }

    // The exception type tells the two faults apart at compile time. Throwing here ends the parse
    // at once, and JsonReadError is not a library exception, so the catch in ParseJson lets it
    // through unchanged.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*lastRead*/, const Exception& e) {
        if constexpr (std::is_same_v<Exception, nlohmann::json::parse_error>)
            throw JsonReadError("JSON text cannot be read: " + ReasonOf(e));
        // Only a number too large for a double gets here: the parser's text quotes the number.
        throw JsonReadError("JSON text cannot be read: a number too large for a double ends at byte " +
                            std::to_string(position));
    }

private:
    void Enter() {
        // With a limit of 64, the 64th open level is accepted and the 65th throws.
        if (++_depth > kMaxJsonDepth)
            throw JsonReadError("JSON text cannot be read: arrays and objects are nested more than " +
                                std::to_string(kMaxJsonDepth) + " deep");
    }

    std::size_t _depth = 0;
};

}  // namespace

Json ParseJson(std::string_view text) {
    Json result;
    DomBuilder builder(result);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw JsonReadError("JSON text cannot be read: " + ReasonOf(e));
    }
    return result;
}

std::string ToCompactText(const Json& value) {
    try {
        return value.dump();
    } catch (const nlohmann::json::type_error& e) {
        throw std::invalid_argument(std::string("JSON text cannot be written: ") + e.what());
    }
}

void AppendJsonString(std::string& out, std::string_view text) {
    // Checked before the opening quote is appended, so refused text leaves the buffer untouched.
    if (!IsValidUtf8(text))
        throw std::invalid_argument("JSON text cannot be written: a string is not UTF-8");
    constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        // char may be signed; without the cast the bytes of multi-byte characters could be
        // negative, pass the test against 0x20 and be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 15]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void AppendJsonInt(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Goes through text: 0.1f prints as "0.1", which is read back as the double nearest 0.1, and that
// double prints as 0.1 again. A direct cast would keep the float's error.
Json JsonFloat(float value) {
    if (!std::isfinite(value))
        return value;  // nlohmann writes these as null
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, result.ptr, shortest);
    return shortest;
}

std::int32_t AsInt32(const Json& value, std::string_view key) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned comes first because is_number_integer is also true for unsigned values; reading
    // 2^63 or more as a signed number would turn it negative.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(kMax))
            Fail(key, "a number outside the int range");
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin || v > kMax)
            Fail(key, "a number outside the int range");
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_float()) {
        // 3.0 passes and 2.7 fails on trunc; the negated range test also refuses NaN, for which
        // both comparisons are false.
        const double v = value.get<double>();
        // The range test comes first so that the conversion below is always defined.
        if (!(v >= static_cast<double>(kMin) && v <= static_cast<double>(kMax)) || std::trunc(v) != v)
            Fail(key, "a number that is not whole or outside the int range");
        return static_cast<std::int32_t>(v);
    }
    Fail(key, std::string("expected an integer, found ") + value.type_name());
}

float AsFloat(const Json& value, std::string_view key) {
    if (!value.is_number())
        Fail(key, std::string("expected a number, found ") + value.type_name());
    const double v = value.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Up to half a step past the largest float still rounds to it: the shortest text of FLT_MAX
    // ("3.4028235e+38") reads as such a double.
    constexpr double kRoundsToMax = kMax + 0x1p103;
    // The comparison is strict because a value at the exact half step rounds to infinity; the
    // clamp brings values between kMax and that bound back to the largest float before the cast.
    if (!(std::fabs(v) < kRoundsToMax))
        Fail(key, "a number outside the float range");
    return static_cast<float>(std::clamp(v, -kMax, kMax));
}

bool AsBool(const Json& value, std::string_view key) {
    if (!value.is_boolean())
        Fail(key, std::string("expected true or false, found ") + value.type_name());
    return value.get<bool>();
}

std::string AsString(const Json& value, std::string_view key) {
    if (value.is_null())
        return {};
    if (!value.is_string())
        Fail(key, std::string("expected a string, found ") + value.type_name());
    return value.get<std::string>();
}

// The pointer refers into obj, so it is good only while obj lives and is not modified.
const Json* FindMember(const Json& obj, const char* key) {
    if (!obj.is_object())
        Fail(key, std::string("expected an object holding it, found ") + obj.type_name());
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

bool ReadInt(const Json& obj, const char* key, std::int32_t& field) {
    const Json* value = FindMember(obj, key);
    if (value == nullptr)
        return false;
    field = AsInt32(*value, key);
    return true;
}

bool ReadFloat(const Json& obj, const char* key, float& field) {
    const Json* value = FindMember(obj, key);
    if (value == nullptr)
        return false;
    field = AsFloat(*value, key);
    return true;
}

bool ReadBool(const Json& obj, const char* key, bool& field) {
    const Json* value = FindMember(obj, key);
    if (value == nullptr)
        return false;
    field = AsBool(*value, key);
    return true;
}

// A null value counts as present: the field becomes empty and the result is true, unlike a missing
// key.
bool ReadString(const Json& obj, const char* key, std::string& field) {
    const Json* value = FindMember(obj, key);
    if (value == nullptr)
        return false;
    field = AsString(*value, key);
    return true;
}

}  // namespace platform
