#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/services/Json.h"

using platform::Json;
using platform::JsonReadError;

namespace {

enum class Mode : std::int32_t { None = 0, Get = 1, Chest = 2 };

struct Record {
    std::int32_t Coin = 10;
    std::int32_t LevelIndex = 0;
    float Speed = 1.5f;
    bool Enabled = true;
    std::string Name = "default";
    Mode Kind = Mode::None;

    void Read(const Json& j) {
        platform::ReadInt(j, "Coin", Coin);
        platform::ReadInt(j, "LevelIndex", LevelIndex);
        platform::ReadFloat(j, "Speed", Speed);
        platform::ReadBool(j, "Enabled", Enabled);
        platform::ReadString(j, "Name", Name);
        platform::ReadEnum(j, "Kind", Kind);
    }
};

}  // namespace

TEST(Json, ReadsFieldsAndMissingKeysKeepDefaults) {
    Record r;
    r.Read(platform::ParseJson(R"({"Coin":200,"Kind":2,"Name":null,"Unknown":[1,2],"Speed":3})"));
    EXPECT_EQ(r.Coin, 200);
    EXPECT_EQ(r.Kind, Mode::Chest);
    EXPECT_EQ(r.Name, "");  // null reads as empty text
    EXPECT_EQ(r.Speed, 3.0f);
    EXPECT_EQ(r.LevelIndex, 0);
    EXPECT_TRUE(r.Enabled);

    Record d;
    d.Read(platform::ParseJson("{}"));
    EXPECT_EQ(d.Coin, 10);
    EXPECT_EQ(d.Name, "default");
}

TEST(Json, IntegersAreCheckedNeverWrapped) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"3.0", true, 3},
        {"-0.0", true, 0},
        {"3000000000", false, 0},
        {"-2147483649", false, 0},
        {"2.7", false, 0},
        {"1e300", false, 0},
        {"18446744073709551615", false, 0},
        {"\"5\"", false, 0},
        {"true", false, 0},
        {"null", false, 0},
    };
    for (const Case& c : cases) {
        const Json obj = platform::ParseJson(std::string(R"({"Coin":)") + c.text + "}");
        std::int32_t field = 77;
        if (c.ok) {
            EXPECT_TRUE(platform::ReadInt(obj, "Coin", field)) << c.text;
            EXPECT_EQ(field, c.value) << c.text;
        } else {
            try {
                platform::ReadInt(obj, "Coin", field);
                ADD_FAILURE() << c.text << " was accepted";
            } catch (const JsonReadError& e) {
                EXPECT_NE(std::string(e.what()).find("Coin"), std::string::npos) << e.what();
                // The value may come from a decrypted save: its reason is told, never the number.
                EXPECT_EQ(std::string(e.what()).find_first_of("0123456789"), std::string::npos) << e.what();
            }
            EXPECT_EQ(field, 77) << "a failed read must leave the field alone: " << c.text;
        }
    }
}

TEST(Json, OtherKindsRejectWrongValues) {
    const Json obj = platform::ParseJson(R"({"f":"1","b":1,"s":5,"big":1e300,"arr":[]})");
    float f = 0;
    bool b = false;
    std::string s;
    EXPECT_THROW(platform::ReadFloat(obj, "f", f), JsonReadError);
    EXPECT_THROW(platform::ReadFloat(obj, "big", f), JsonReadError);
    EXPECT_THROW(platform::ReadBool(obj, "b", b), JsonReadError);
    EXPECT_THROW(platform::ReadString(obj, "s", s), JsonReadError);
    // Reading a member of something that is not an object is an error, not a missing key.
    std::int32_t i = 0;
    EXPECT_THROW(platform::ReadInt(obj["arr"], "x", i), JsonReadError);
}

TEST(Json, ParseErrorsAreClear) {
    // A number too large for a double is a reader fault like any other, never the library's own error.
    for (const char* text :
         {"", "{", "{\"a\":}", "[1,2", "{\"a\":1} trailing", "{\"Coin\":1e400}", "[-1e400]"}) {
        try {
            platform::ParseJson(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find("JSON text cannot be read"), std::string::npos);
            EXPECT_EQ(std::string(e.what()).find("last read"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("400"), std::string::npos) << e.what();
        }
    }
}

TEST(Json, WritesCompactTextInFieldOrder) {
    Json j;
    j["Coin"] = 200;
    j["LevelIndex"] = 0;
    j["Speed"] = platform::JsonFloat(0.1f);
    j["Kind"] = platform::EnumValue(Mode::Get);
    j["Name"] = "コイン";
    EXPECT_EQ(platform::ToCompactText(j),
              R"({"Coin":200,"LevelIndex":0,"Speed":0.1,"Kind":1,"Name":"コイン"})");
    // The written float reads back as the same float.
    float speed = 0;
    platform::ReadFloat(platform::ParseJson(platform::ToCompactText(j)), "Speed", speed);
    EXPECT_EQ(speed, 0.1f);
    EXPECT_THROW(platform::ToCompactText(Json("\xFF")), std::invalid_argument);
}

// The writers of kept buffers give the text the document writer gives.
TEST(Json, StringsAndIntegersAppendedToABufferAreWrittenAsTheDocumentWriterWritesThem) {
    std::string all;
    for (int c = 1; c < 0x80; ++c)
        all.push_back(static_cast<char>(c));
    for (const std::string& text :
         {std::string(), std::string("Chest"), all, std::string("コイン \xF0\x9F\x98\x80")}) {
        std::string out = "x";
        platform::AppendJsonString(out, text);
        EXPECT_EQ(out, "x" + platform::ToCompactText(Json(text))) << text;
    }
    std::string out;
    EXPECT_THROW(platform::AppendJsonString(out, "\xFF"), std::invalid_argument);
    for (std::int32_t value : {0, -1, 7, INT32_MIN, INT32_MAX}) {
        std::string number;
        platform::AppendJsonInt(number, value);
        EXPECT_EQ(number, platform::ToCompactText(Json(value)));
    }
}

TEST(Json, EveryFiniteFloatRoundTripsExactly) {
    for (float value : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), -0.0f,
                        0.1f, 3.3333333f}) {
        Json j;
        j["v"] = platform::JsonFloat(value);
        float back = 0;
        ASSERT_NO_THROW(platform::ReadFloat(platform::ParseJson(platform::ToCompactText(j)), "v", back))
            << value;
        EXPECT_EQ(back, value);
        EXPECT_EQ(std::signbit(back), std::signbit(value));
    }
    // Past the float range, by more than rounding to the largest float can explain, is still refused.
    for (const char* text : {R"({"v":3.4028236e38})", R"({"v":-1e39})", R"({"v":1e300})"}) {
        float f = 0;
        try {
            platform::ReadFloat(platform::ParseJson(text), "v", f);
            ADD_FAILURE() << text << " was accepted";
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find("float range"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find_first_of("0123456789"), std::string::npos) << e.what();
        }
    }
}

namespace {

// `depth` arrays or objects, one inside the next, around a 1, followed by another member.
std::string Nested(std::size_t depth, bool objects) {
    std::string text = "{\"Coin\":";
    for (std::size_t i = 1; i < depth; ++i)
        text += objects ? "{\"a\":" : "[";
    text += "1";
    for (std::size_t i = 1; i < depth; ++i)
        text += objects ? "}" : "]";
    return text + ",\"LevelIndex\":0}";
}

}  // namespace

// Text nested past the bound is refused as it is read, before any tree deep enough to overflow a
// recursive copy, compare or write is built; up to the bound it reads and copies whole.
TEST(Json, NestingPastTheBoundIsAReaderFault) {
    constexpr std::size_t kMax = platform::kMaxJsonDepth;
    for (const bool objects : {false, true}) {
        const Json atBound = platform::ParseJson(Nested(kMax, objects));
        const Json copy = atBound;
        EXPECT_EQ(copy, atBound);
        EXPECT_EQ(platform::ParseJson(platform::ToCompactText(copy)), atBound);
        for (const std::size_t depth : {kMax + 1, kMax + 2, std::size_t{1000}, std::size_t{100000}}) {
            try {
                platform::ParseJson(Nested(depth, objects));
                ADD_FAILURE() << depth << " levels were accepted";
            } catch (const JsonReadError& e) {
                EXPECT_NE(std::string(e.what()).find("nested more than " + std::to_string(kMax) + " deep"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
    // Depth is counted as nesting, not as the number of arrays and objects.
    std::string wide = "[";
    for (std::size_t i = 0; i < 10 * kMax; ++i)
        wide += i == 0 ? "[[]]" : ",[[]]";
    EXPECT_EQ(platform::ParseJson(wide + "]").size(), 10 * kMax);
}
