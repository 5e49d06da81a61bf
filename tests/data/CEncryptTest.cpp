/*
 * Checks the save cipher from its derived key up to the store that uses it. Fixed cipher texts pin
 * the format, round trips cover the text and byte forms, and SaveCipherKey must agree with the
 * per-call functions. Damaged input has to end in the right kind of exception. The last two tests
 * turn to the password and salt: their accepted shapes, and a store that refuses a faulty pair
 * without repeating its values in the error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "DataTestSupport.h"
#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveCipherSettings.h"
#include "data/storage/SaveErrors.h"
#include "platform/crypto/Cipher.h"
#include "platform/services/Resources.h"

namespace {

const SaveCipherSettings kCipher = testing_support::TestCipherPair();

class CEncryptTest : public ::testing::Test {};

std::string TenEmptySlots() {
    std::string s = "{\"list\":[";
    for (int i = 0; i < 10; ++i)
        s += std::string(i ? "," : "") + "{\"MergeableTier\":-1,\"MovableId\":\"\"}";
    return s + "]}";
}

}  // namespace

// Round trips would still pass if encryption and decryption changed together; these fixed texts
// would not, so they guard files that are already written.
TEST_F(CEncryptTest, MatchesTheTestVector) {
    EXPECT_EQ(*CEncrypt::EncryptString(std::string(""), kCipher), "2EqpinN81BuwhyiMxjJN5Q==");
    EXPECT_EQ(*CEncrypt::EncryptString(std::string("12"), kCipher), "tW3JB5TdHdVHqpDZcCRnTw==");
    EXPECT_EQ(*CEncrypt::EncryptString(std::string(R"({"Coin":200,"LevelIndex":0})"), kCipher),
              "/KkDTgvUyZ/TdCFolkJnMfjlA4KATCT5oTH3W160y7ly96bC4OsnVpBF+jZmBsaacmIdbp2vnn8lzh+PxnyLaA==");
    ByteArray key, iv;
    // Sizes go in as bits and come back as bytes: 256 gives 32 and 128 gives 16.
    CEncrypt::generateKeyFromPassword(kCipher, 256, key, 128, iv);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(iv.size(), 16u);
    EXPECT_EQ(key[0], 0x16);
    EXPECT_EQ(iv[0], 0x47);
    EXPECT_EQ(iv[15], 0x5a);
}

TEST_F(CEncryptTest, RoundTripsTextsOfEveryKindWithTheDocumentedSizes) {
    struct Case {
        std::string text;
        std::size_t base64Size;
    };
    // The sizes follow from two bytes per character, padding to 16-byte blocks and then Base64.
    // The 27 characters of the Coin text make 54 bytes, padded to 64, hence 88; the ten slots make
    // 740, padded to 752, hence 1004. Empty text still fills one block, hence 24. A size of 0
    // means that the length is not checked.
    for (const Case& c : {Case{"", 24}, Case{"12", 24}, Case{R"({"Coin":200,"LevelIndex":0})", 88},
                          Case{TenEmptySlots(), 1004}, Case{"日本語 \xF0\x9F\x98\x80 end", 0}}) {
        std::string cipher = *CEncrypt::EncryptString(c.text, kCipher);
        if (c.base64Size != 0) {
            EXPECT_EQ(cipher.size(), c.base64Size) << c.text;
        }
        // The iv is derived together with the key, so equal texts give equal cipher texts.
        EXPECT_EQ(*CEncrypt::EncryptString(c.text, kCipher), cipher) << "deterministic";
        EXPECT_EQ(*CEncrypt::DecryptString(cipher, kCipher), c.text);
    }
    // No value stays no value, unlike an empty text, which encrypts to a full block.
    EXPECT_EQ(CEncrypt::EncryptString(std::nullopt, kCipher), std::nullopt);
    EXPECT_EQ(CEncrypt::DecryptString(std::nullopt, kCipher), std::nullopt);
    EXPECT_EQ(CEncrypt::Encrypt(std::nullopt, kCipher), std::nullopt);
    ByteArray bytes{0, 1, 2, 255};
    EXPECT_EQ(*CEncrypt::Decrypt(*CEncrypt::Encrypt(bytes, kCipher), kCipher), bytes);
}

// The key a store derives once gives the files the per-call form gives, run after run, whatever the
// texts before left in its buffers.
TEST_F(CEncryptTest, AKeyDerivedOnceWritesWhatEachCallWouldAcrossRuns) {
    SaveCipherKey key(kCipher);
    // Filled beforehand to show that EncryptText replaces the output and does not append to it.
    std::string base64 = "left over";
    // The order goes from long to short to empty and back to long, so stale bytes from a longer
    // text would show.
    for (const std::string& text : {TenEmptySlots(), std::string(R"({"Coin":200,"LevelIndex":0})"),
                                    std::string(), TenEmptySlots(), std::string("12")}) {
        key.EncryptText(text, base64);
        EXPECT_EQ(base64, *CEncrypt::EncryptString(text, kCipher)) << text;
        EXPECT_EQ(key.DecryptText(base64), text);
    }
    // Valid Base64, but 20 bytes are not a whole number of 16-byte blocks, so the cipher refuses
    // them and not the decoder.
    EXPECT_THROW(key.DecryptText(platform::Base64Encode(ByteArray(20, 7))), platform::CipherError);
    key.EncryptText("12", base64);
    EXPECT_EQ(base64, "tW3JB5TdHdVHqpDZcCRnTw==");  // a refused text leaves the key as it was
}

TEST_F(CEncryptTest, DamagedOrForeignCipherTextFails) {
    const std::string cipher =
        *CEncrypt::EncryptString(std::string(R"({"Coin":200,"LevelIndex":0})"), kCipher);
    EXPECT_THROW(CEncrypt::DecryptString(platform::Base64Encode(ByteArray(20, 7)), kCipher),
                 platform::CipherError);
    // Plain JSON holds characters outside the Base64 alphabet, so it fails in decoding, with a
    // different exception type.
    EXPECT_THROW(CEncrypt::DecryptString(std::string(R"({"Coin":200})"), kCipher),
                 platform::Base64FormatError);
    // Another password either fails or gives other text, never the original.
    try {
        // A wrong key can leave padding that looks valid by chance, so both outcomes are accepted.
        EXPECT_NE(*CEncrypt::DecryptString(cipher, SaveCipherSettings{"Other-Pass_999!", kCipher.salt}),
                  R"({"Coin":200,"LevelIndex":0})");
    } catch (const platform::CipherError&) {
    }
}

TEST(SaveCipherSettingsTest, ShapesAreCheckedWithoutNamingTheValues) {
    EXPECT_TRUE(SaveCipherSettings::IsValidPassword("Test-Pass_0123!"));
    // The accepted password has 15 characters. The last two here have that length too and fail for
    // a space and a control character.
    for (const char* bad : {"", "short", "Test-Pass_0123!x", "Test Pass_0123!", "Test-Pass_0123\x7f"})
        EXPECT_FALSE(SaveCipherSettings::IsValidPassword(bad)) << bad;
    EXPECT_TRUE(SaveCipherSettings::IsValidSalt("0123abcd-4567-89ef-0123-456789abcdef"));
    // All four have the right length of 36, so only the capitals, the misplaced hyphen, the letter
    // g or the braces can be the reason.
    for (const char* bad : {"0123ABCD-4567-89ef-0123-456789abcdef", "0123abcd4567-89ef-0123-456789abcdef0",
                            "0123abcd-4567-89ef-0123-456789abcdeg", "{0123abcd-4567-89ef-0123-456789abcd}"})
        EXPECT_FALSE(SaveCipherSettings::IsValidSalt(bad)) << bad;
    try {
        LocalSaveData saves({"", "", nullptr, SaveCipherSettings{"secret-secret-x", "not a guid"}});
        FAIL() << "accepted a bad salt";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).find("secret-secret-x"), std::string::npos);
    }
}

// The game's own pair comes from its resource; without it, or with a broken one, no store can be
// made (and so no file is touched).
TEST(SaveCipherSettingsTest, TheGameResourceHoldsAWellFormedPairAndAFaultyOneStopsTheStore) {
    // Loaded before SetRoot below points the resources at a temporary folder.
    const SaveCipherSettings game = SaveCipherSettings::Load();
    EXPECT_TRUE(SaveCipherSettings::IsValidPassword(game.password));
    EXPECT_TRUE(SaveCipherSettings::IsValidSalt(game.salt));
    EXPECT_NE(game.password, testing_support::TestCipherPair().password);

    testing_support::TempFolder resources("pushel-cipher-resources");
    platform::Resources::SetRoot(resources.Path().string());
    const std::string secret = "Secret-Pass_99!";
    // In turn: no file at all, a missing salt, a number too large for a double, and a malformed
    // salt.
    for (const std::string& text :
         {std::string(), std::string(R"({"password":"Test-Pass_0123!"})"),
          std::string("{\"password\":1e400}"), R"({"password":")" + secret + R"(","salt":"not-a-guid"})"}) {
        // The empty text has to come first: nothing removes the file once a later turn has written
        // it.
        if (!text.empty())
            testing_support::TempFolder::Write(resources / "Settings/SaveCipher.json", text);
        try {
            // With no pair given, the store has to take it from the resource.
            LocalSaveData saves({resources / "data", resources / "cache", nullptr, std::nullopt});
            ADD_FAILURE() << "a store was made with: " << text;
        } catch (const SaveStorageError& e) {
            EXPECT_NE(std::string(e.what()).find("Settings/SaveCipher"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(secret), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("1e400"), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(resources / "data"));
    // The root is shared by the whole process, so later tests would otherwise look in the
    // temporary folder. An ASSERT added above could return early and skip this.
    platform::Resources::ResetRoot();
}
