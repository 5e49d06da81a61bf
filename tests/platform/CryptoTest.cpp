/*
 * Checks key derivation, AES-CBC and Base64 against fixed vectors, round trips and malformed
 * input. The cipher tests derive their key and IV as the derivation test does, so a fault in the
 * derivation shows up in their fixed vector as well. Bad input must surface as an exception,
 * CipherError or Base64FormatError, and not as a wrong result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Cipher.h"

using platform::Base64Decode;
using platform::Base64Encode;
using platform::Base64FormatError;
using platform::Bytes;
using platform::CipherError;

namespace {

// Writes the high four bits first, so 0xfb becomes "fb", in lower case like the expected strings.
std::string Hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto c : b) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

Bytes AsBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

}  // namespace

TEST(Pbkdf2, MatchesPublishedAndProjectVectors) {
    // RFC 6070, and the save format's pair: one 48-byte derivation split into key and IV.
    EXPECT_EQ(Hex(platform::Pbkdf2HmacSha1("password", AsBytes("salt"), 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
    // SHA-1 yields 20 bytes a block, so 48 bytes take three. The split at 32 falls inside the
    // second block, which also checks how the blocks are joined.
    Bytes dk = platform::Pbkdf2HmacSha1("Test-Pass_0123!", AsBytes("0123abcd-4567-89ef-0123-456789abcdef"),
                                        1000, 48);
    EXPECT_EQ(Hex(Bytes(dk.begin(), dk.begin() + 32)),
              "168000c27bbb690e428bbff7ddaadc52829c88c3955b4edb6c6cd98cd1e45aee");
    EXPECT_EQ(Hex(Bytes(dk.begin() + 32, dk.end())), "4715774787a3e03c2217da66a357475a");
}

class AesCbc : public ::testing::Test {
protected:
    void SetUp() override {
        Bytes dk = platform::Pbkdf2HmacSha1("Test-Pass_0123!",
                                            AsBytes("0123abcd-4567-89ef-0123-456789abcdef"), 1000, 48);
        // The first 32 bytes are the AES-256 key and the other 16 the IV, one cipher block long.
        key.assign(dk.begin(), dk.begin() + 32);
        iv.assign(dk.begin() + 32, dk.end());
    }
    Bytes key, iv;
};

TEST_F(AesCbc, EmptyInputIsOnePaddingBlockAndPadsWholeBlocksWithAFullBlock) {
    Bytes empty = platform::AesCbcEncrypt(key, iv, Bytes{});
    EXPECT_EQ(Base64Encode(empty), "2EqpinN81BuwhyiMxjJN5Q==");
    EXPECT_TRUE(platform::AesCbcDecrypt(key, iv, empty).empty());
    for (std::size_t n : {1u, 15u, 16u, 17u, 32u}) {
        Bytes plain(n, 0x41);
        Bytes cipher = platform::AesCbcEncrypt(key, iv, plain);
        // Padding adds 1 to 16 bytes: 15 bytes give 16, but 16 give 32, because a whole block gets
        // a further one. Decryption can then remove padding without guessing whether there is any.
        EXPECT_EQ(cipher.size(), 16 * (n / 16 + 1)) << n;
        EXPECT_EQ(platform::AesCbcDecrypt(key, iv, cipher), plain) << n;
    }
}

TEST_F(AesCbc, DamagedCipherTextIsACipherError) {
    Bytes cipher = platform::AesCbcEncrypt(key, iv, AsBytes("1\0002\0"));
    EXPECT_THROW(platform::AesCbcDecrypt(key, iv, Bytes(20, 1)), CipherError);  // not whole blocks
    EXPECT_THROW(platform::AesCbcDecrypt(key, iv, Bytes{}), CipherError);       // no padding block
    Bytes flipped = cipher;
    // A changed bit garbles the whole block it sits in when decrypted, here the last one with its
    // padding, and the padding check reports it. Key, IV and text are fixed, so the outcome is the
    // same on each run.
    flipped.back() ^= 0x01;
    EXPECT_THROW(platform::AesCbcDecrypt(key, iv, flipped), CipherError);
    EXPECT_THROW(platform::AesCbcEncrypt(Bytes(16), iv, cipher), CipherError);  // wrong key size
}

TEST(Base64, EncodesWithPaddingAndRoundTripsEveryTailLength) {
    EXPECT_EQ(Base64Encode(AsBytes("")), "");
    EXPECT_EQ(Base64Encode(AsBytes("f")), "Zg==");
    EXPECT_EQ(Base64Encode(AsBytes("fo")), "Zm8=");
    EXPECT_EQ(Base64Encode(AsBytes("foo")), "Zm9v");
    // These two bytes yield both symbols that are neither letters nor digits, "+" and "/".
    EXPECT_EQ(Base64Encode(Bytes{0xfb, 0xff}), "+/8=");
    // Lengths 0 to 39 cover each remainder by three, so no, one and two padding signs all occur.
    // The cast keeps the low eight bits of the pattern.
    for (std::size_t n = 0; n < 40; ++n) {
        Bytes b(n);
        for (std::size_t i = 0; i < n; ++i)
            b[i] = static_cast<std::uint8_t>(i * 37 + 11);
        EXPECT_EQ(Base64Decode(Base64Encode(b)), b) << n;
    }
}

TEST(Base64, DecoderIsStrictButSkipsWhiteSpace) {
    // White space is skipped before and after groups, and the padded group "Zg==" may end the
    // text.
    EXPECT_EQ(Base64Decode(" Zm9v\r\nZg==\n"), AsBytes("foof"));
    EXPECT_TRUE(Base64Decode("  \n").empty());
    // Covers incomplete groups, padding in the wrong place or followed by data, the URL-safe signs
    // "-" and "_", a byte above 127 and plain JSON. The literal with \x80 is split because the hex
    // escape would otherwise take in the letters after it.
    for (const char* bad : {"Zm9", "Zm9vZ", "Zm=v", "Z===", "====", "Zm9v====", "Zm9-", "Zm9_",
                            "Zm9v\x80"
                            "AAA",
                            "{\"Coin\":200}", "Zm9v=Zg="})
        EXPECT_THROW(Base64Decode(bad), Base64FormatError) << bad;
}
