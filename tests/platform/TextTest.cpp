#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Text.h"

using platform::IsBlank;
using platform::Trim;

TEST(Text, BlankAndTrimCoverUnicodeWhiteSpace) {
    // Every listed white space code point, in UTF-8.
    const std::string spaces =
        " \t\n\v\f\r\xC2\x85\xC2\xA0\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x85\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9"
        "\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80";
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(spaces));
    EXPECT_EQ(Trim(spaces + "a b" + spaces), "a b");
    EXPECT_EQ(Trim("\xE3\x80\x80"
                   "コイン"
                   "\xE3\x80\x80"),
              "コイン");
    // Look-alikes that are not white space: zero width space U+200B, U+00AD, and 'x'.
    for (const char* text : {"\xE2\x80\x8B", "\xC2\xAD", " x "})
        EXPECT_FALSE(IsBlank(text)) << text;
    EXPECT_EQ(Trim("\xE2\x80\x8B"), "\xE2\x80\x8B");
}

TEST(Text, InvalidBytesCountAsTextWhenTrimming) {
    // A truncated U+3000 at either end is not white space and must not be read past.
    EXPECT_EQ(Trim(" \xE3\x80"), "\xE3\x80");
    EXPECT_EQ(Trim("\x80\xA0 "), "\x80\xA0");
    EXPECT_FALSE(IsBlank("\xFF"));
}

TEST(Text, Utf16RoundTripsEveryPlane) {
    const std::string text = "A\xC3\xA9\xE3\x82\xB3\xF0\x9F\x92\xB0";  // A, é, コ, U+1F4B0
    const std::u16string units = platform::Utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'A', u'\u00E9', u'\u30B3', char16_t(0xD83D), char16_t(0xDCB0)}));
    const std::vector<std::uint8_t> le = platform::Utf8ToUtf16LE(text);
    EXPECT_EQ(le, (std::vector<std::uint8_t>{0x41, 0x00, 0xE9, 0x00, 0xB3, 0x30, 0x3D, 0xD8, 0xB0, 0xDC}));
    EXPECT_EQ(platform::Utf16LEToUtf8(le), text);
    EXPECT_EQ(platform::Utf16ToUtf8(units), text);
    EXPECT_TRUE(platform::Utf8ToUtf16LE("").empty());
}

TEST(Text, InvalidInputThrows) {
    const char* badUtf8[] = {
        "\x80",              // lone continuation byte
        "\xC3",              // truncated
        "\xC0\xAF",          // overlong '/'
        "\xE0\x80\xAF",      // overlong, three bytes
        "\xED\xA0\x80",      // encoded surrogate U+D800
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xE3\x82",          // truncated three-byte form
        "ok\xFE",
    };
    for (const char* bytes : badUtf8)
        EXPECT_THROW(platform::Utf8ToUtf16LE(bytes), std::invalid_argument);
    EXPECT_THROW(platform::Utf16ToUtf8(std::u16string{char16_t(0xD800)}), std::invalid_argument);
    EXPECT_THROW(platform::Utf16ToUtf8(std::u16string{char16_t(0xDC00), u'a'}), std::invalid_argument);
    EXPECT_THROW(platform::Utf16ToUtf8(std::u16string{char16_t(0xD800), u'a'}), std::invalid_argument);
    const std::vector<std::uint8_t> odd{0x41, 0x00, 0x42};
    EXPECT_THROW(platform::Utf16LEToUtf8(odd), std::invalid_argument);
}

// What a log line shows of outside text: nothing a terminal acts on, printable text (other scripts
// included) as it is.
TEST(Text, EscapedForLogShowsNoControlBytes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"NoSuchPrize", "NoSuchPrize"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("a\0b\r\n\t\x7f", 7), "a\\x00b\\x0d\\x0a\\x09\\x7f"},
        {"\xC2\x9B"
         "31m",
         "\\u009b31m"},
        {"caf\xE9 \xFF\xC0\xAF", "caf\\xe9 \\xff\\xc0\\xaf"},
        {"\"q\" \\ ", "\\\"q\\\" \\\\ "},
        {"日本語 \xC2\xA0\xF0\x9F\x98\x80", "日本語 \xC2\xA0\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        const std::string shown = platform::EscapedForLog(c.text);
        EXPECT_EQ(shown, c.shown);
        for (const char ch : shown) {
            const auto byte = static_cast<unsigned char>(ch);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << shown;
        }
        EXPECT_TRUE(platform::IsValidUtf8(shown)) << shown;
    }
}
