/*
 * Checks the composite formatter by comparing whole output strings: placeholder lookup and brace
 * escapes first, then zero padding of integers, the text of floating-point values, and the inputs
 * that must throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/Format.h"

using platform::FormatComposite;

TEST(Format, PlaceholdersAndEscapes) {
    const std::string name = "coin";
    EXPECT_EQ(FormatComposite("+{0}", 200), "+200");
    EXPECT_EQ(FormatComposite("{1}, {0}, {1}", 1, 2), "2, 1, 2");
    EXPECT_EQ(FormatComposite("PushelLevelData/Level_{0:D2}", 3), "PushelLevelData/Level_03");
    // Doubled braces are literals and are paired from the left: `{{` gives `{`, then `{0}` gives
    // 5, then `}}` gives `}`, so the first part reads {5}.
    EXPECT_EQ(FormatComposite("{{{0}}} {{}}", 5), "{5} {}");
    EXPECT_EQ(FormatComposite("{0}/{1}/{2}/{3}", name, std::string_view("v"), "lit", true),
              "coin/v/lit/True");
    EXPECT_EQ(FormatComposite("no placeholders"), "no placeholders");
    EXPECT_EQ(FormatComposite("x {0}", 'a'), "x a");
    // Unused arguments are fine, as in the composite format this mirrors.
    EXPECT_EQ(FormatComposite("{0}", 1, 2, 3), "1");
}

// The width after D counts digits, not the sign: -5 with d4 becomes four digits behind a minus,
// -0005. A width never cuts digits off, so 123 with D2 stays 123, and D0 still prints the 0. The
// smallest int64 is a case of its own because its magnitude does not fit the signed type.
TEST(Format, DecimalPaddingKeepsTheSignInFront) {
    struct Case {
        std::int64_t value;
        const char* fmt;
        const char* expected;
    };
    const Case cases[] = {
        {-1, "{0:D2}", "-01"},   {7, "{0:D2}", "07"},
        {123, "{0:D2}", "123"},  {0, "{0:D3}", "000"},
        {-5, "{0:d4}", "-0005"}, {42, "{0:D}", "42"},
        {0, "{0:D0}", "0"},      {std::numeric_limits<std::int64_t>::min(), "{0}", "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatComposite(c.fmt, c.value), c.expected) << c.fmt << " " << c.value;
    // Above the signed range: passing through int64 on the way would print this as -1.
    EXPECT_EQ(FormatComposite("{0:D2}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(Format, FloatsUseShortestRoundTripText) {
    EXPECT_EQ(FormatComposite("{0}", 0.5), "0.5");
    EXPECT_EQ(FormatComposite("{0}", 2.0), "2");
    EXPECT_EQ(FormatComposite("{0}", 0.1f), "0.1");  // not the double expansion of 0.1f
    EXPECT_EQ(FormatComposite("{0}", -1.25f), "-1.25");
    EXPECT_EQ(FormatComposite("{0}", 1.0 / 3), "0.3333333333333333");
    // Fifteen digits still print in full; 1e15 is the first power of ten written with an exponent.
    // On the small side the change falls between 0.0001 and 0.00001. The exponent carries its sign
    // and at least two digits.
    EXPECT_EQ(FormatComposite("{0}", 123456789012345.0), "123456789012345");
    EXPECT_EQ(FormatComposite("{0}", 1e15), "1E+15");
    EXPECT_EQ(FormatComposite("{0}", 0.0001), "0.0001");
    EXPECT_EQ(FormatComposite("{0}", 0.00001), "1E-05");
    EXPECT_EQ(FormatComposite("{0}", 1.5e-300), "1.5E-300");
    EXPECT_EQ(FormatComposite("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatComposite("{0}", -std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(Format, MalformedOrMissingPlaceholdersThrow) {
    // Each is tried with one argument, so {1} is well formed but out of range, while {0,5} fails
    // because alignment is refused.
    const char* bad[] = {"{", "}", "a}b", "{0", "{}", "{x}", "{0:D2", "{1}", "{0,5}", "{-1}", "{9999999}"};
    for (const char* fmt : bad)
        EXPECT_THROW(FormatComposite(fmt, 1), std::invalid_argument) << fmt;
    EXPECT_THROW(FormatComposite("{0}"), std::invalid_argument);
    // "D" is an integer format only, and other formats are not supported.
    EXPECT_THROW(FormatComposite("{0:D2}", 1.5), std::invalid_argument);
    EXPECT_THROW(FormatComposite("{0:D2}", "text"), std::invalid_argument);
    EXPECT_THROW(FormatComposite("{0:X}", 1), std::invalid_argument);
    // The D format is right for an integer here; it is the width that is refused.
    EXPECT_THROW(FormatComposite("{0:D100}", 1), std::invalid_argument);
}
